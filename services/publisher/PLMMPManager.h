#pragma once
// The main module of the mmp service: it starts its hub before its first frame.

#include "services/publisher/PLMMP.h"
#include "services/publisher/PLModuleTemplate.h"

namespace Pellora {

class PLMMPManager : public PLModuleMain<PLMMPManager> {
public:
    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "MMP"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("MMP"); }
    void InitializeCallbacks() override {
        Keep(PLMMP::Initialisation.Add([this] { Log("Initialization started"); }));
    }
    void OnAwake() override {}
    void OnStart() override { Initialize(); }
    void Initialize() override { PLMMP::Init(); }
};

} // namespace Pellora
