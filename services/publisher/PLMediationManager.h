#pragma once
// The main module of ad mediation. Mediation starts once consent is settled (the consent hub's
// OnInitialized), so the ad network learns the player's consent before it loads anything.

#include "services/publisher/PLMediation.h"
#include "services/publisher/PLModuleTemplate.h"
#include "services/publisher/PLTrackingAutorization.h"

namespace Pellora {

class PLMediationManager : public PLModuleMain<PLMediationManager> {
public:
    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "Mediation"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("Mediation"); }
    void InitializeCallbacks() override {
        Keep(PLMediation::Initialisation.Add([this] { Log("Initialization started"); }));
        Keep(PLTrackingAutorization::OnInitialized.Add([this] { Initialize(); }));
        Keep(PLMediation::OnRewardedAdRevenuePaidEvent.Add(
            [this](const std::string&, const PLadInfo&) { Log("Rewarded Impression validated"); }));
    }
    void OnAwake() override {}
    void OnStart() override {}
    /// Starts the hub once; a second consent answer does not start mediation again.
    void Initialize() override {
        if (initialized) return;
        initialized = true;
        PLMediation::Initialize();
    }

private:
    bool initialized = false;
};

} // namespace Pellora
