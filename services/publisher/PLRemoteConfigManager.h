#pragma once
// The main module of the remote config service: it starts its hub before its first frame.

#include "services/publisher/PLRemoteConfig.h"
#include "services/publisher/PLModuleTemplate.h"

namespace Pellora {

class PLRemoteConfigManager : public PLModuleMain<PLRemoteConfigManager> {
public:
    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "Remote Config"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("RemoteConfig"); }
    void InitializeCallbacks() override {
        Keep(PLRemoteConfig::Initialisation.Add([this] { Log("Initialization started"); }));
    }
    void OnAwake() override {}
    void OnStart() override { Initialize(); }
    void Initialize() override { PLRemoteConfig::Init(); }
};

} // namespace Pellora
