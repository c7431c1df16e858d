#pragma once
// The header-bidding provider. The desktop build has no bidding SDK: this stand-in starts with
// mediation, reads the bidding settings ("Pellora/PLBiddingSettings"; missing leaves every id
// empty) and logs each step the SDK would take. Nothing asks it for bids.

#include "services/publisher/PLMediation.h"
#include "services/publisher/PLModuleTemplate.h"

#include <string>
#include <vector>

namespace Pellora {

struct PLBiddingSettings {
    static constexpr const char* AssetPath = "Pellora/PLBiddingSettings";
    std::string iOSAppId;
    std::string androidAppId;
    std::vector<std::string> iOSSlotIds;
    std::vector<std::string> androidSlotIds;
    bool enableTesting = false;
    bool enableLogging = false;
    bool useGeoLocation = false;

    /// Loaded on first use; none when the asset is missing.
    static const std::optional<PLBiddingSettings>& settings();
};

class PLBiddingProvider : public PLModuleChild<PLBiddingProvider> {
public:
    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "DesktopBidding"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("BiddingProvider"); }
    void InitializeCallbacks() override {
        Keep(PLMediation::Initialisation.Add([this] { Initialize(); }));
    }
    /// Runs with mediation's start, once.
    void Initialize() override;

    bool IsInitialized() const { return initialized; }
    const std::string& AppId() const { return _appId; }

private:
    std::string _appId;
    std::vector<std::string> slotIds;
    bool initialized = false;
};

} // namespace Pellora
