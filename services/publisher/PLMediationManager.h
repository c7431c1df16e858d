#pragma once
// The main module of ad mediation. Mediation starts once consent is settled (the consent hub's
// OnInitialized). While the game has no consent sequence, `initializeWithoutConsent` starts it
// before the first frame as though consent had been settled.

#include "services/publisher/PLMediation.h"
#include "services/publisher/PLModuleTemplate.h"
#include "services/publisher/PLTrackingAutorization.h"

namespace Pellora {

class PLMediationManager : public PLModuleMain<PLMediationManager> {
public:
    /// Start mediation before the first frame instead of waiting for the consent hub.
    bool initializeWithoutConsent = true;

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
    void OnStart() override {
        if (initializeWithoutConsent) Initialize();
    }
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
