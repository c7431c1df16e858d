#pragma once
// The main module of cross-promotion; it starts its hub once consent is settled.

#include "services/publisher/PLCrosspromo.h"
#include "services/publisher/PLModuleTemplate.h"
#include "services/publisher/PLTrackingAutorization.h"

namespace Pellora {

class PLCrosspromoManager : public PLModuleMain<PLCrosspromoManager> {
public:
    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "Crosspromo"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("CrossPromo"); }
    void InitializeCallbacks() override {
        Keep(PLCrosspromo::Initialization.Add([this] { Log("Initialization started"); }));
        Keep(PLTrackingAutorization::OnInitialized.Add([this] { Initialize(); }));
        Keep(PLCrosspromo::OnInitialized.Add([this](bool success) {
            if (success) Log("Initialization succeeded !");
            else LogError("Initialization failed !");
        }));
    }
    void OnAwake() override {}
    void OnStart() override {}
    /// Starts the hub once; a second consent answer does not start it again.
    void Initialize() override {
        if (initialized) return;
        initialized = true;
        PLCrosspromo::Initialize();
    }

private:
    bool initialized = false;
};

} // namespace Pellora
