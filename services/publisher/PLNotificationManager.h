#pragma once
// The main module of the notification service: it starts its hub before its first frame.

#include "services/publisher/PLNotification.h"
#include "services/publisher/PLModuleTemplate.h"

namespace Pellora {

class PLNotificationManager : public PLModuleMain<PLNotificationManager> {
public:
    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "Notification"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("Notifications"); }
    void InitializeCallbacks() override {
        Keep(PLNotification::Initialisation.Add([this] { Log("Initialization started"); }));
    }
    void OnAwake() override {}
    void OnStart() override { Initialize(); }
    void Initialize() override { PLNotification::Init(); }
};

} // namespace Pellora
