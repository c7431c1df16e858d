#pragma once
// The main module of the analytics service: it starts its hub before its first frame.

#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLModuleTemplate.h"

namespace Pellora {

class PLAnalyticsManager : public PLModuleMain<PLAnalyticsManager> {
public:
    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "Analytics"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("Analytics"); }
    void InitializeCallbacks() override {
        Keep(PLAnalytics::Initialisation.Add([this] { Log("Initialization started !"); }));
    }
    void OnAwake() override {}
    void OnStart() override { Initialize(); }
    void Initialize() override { PLAnalytics::Init(); }
};

} // namespace Pellora
