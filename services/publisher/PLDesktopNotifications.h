#pragma once
// The notification scheduler of the desktop build: a provider on the notification hub.
//
// Scheduled notifications are kept in "notifications.json" in the data folder (written through a
// temporary file and a rename), each with the UTC second it falls due. Scheduling an id that is
// already scheduled replaces it; RemoveAllNotifs cancels every one. While the game runs, those that
// fall due are shown as desktop notifications (or only logged when the desktop has no notification
// service) and dropped from the file. Those that fell due while the game was closed are reported
// when the game asks which notification opened it, then dropped.

#include "services/publisher/PLModuleTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pellora {

class PLDesktopNotifications : public PLModuleChild<PLDesktopNotifications> {
public:
    static constexpr const char* FileName = "notifications.json";

    struct Scheduled {
        int id = 0;
        std::string title;
        std::string body;
        std::string channelId;
        /// Unix seconds (UTC) at which it falls due.
        std::int64_t dueUtc = 0;
    };

    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "Desktop Notifications"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("Notifications"); }
    void InitializeCallbacks() override;
    /// Reads the scheduled notifications of earlier runs.
    void Initialize() override;
    /// Shows what fell due, at most once a second.
    void Update() override;

    void CreateTimeIntervalNotifs(const std::string& title, const std::string& text, const std::string& channelId,
                                  int id, int hours, int minutes, int seconds);
    void RemoveAllNotifs();
    /// Reports (logs) the latest notification that fell due while the game was closed, and drops
    /// every one that did.
    void GetNotifUserOpenAppWith();

    const std::vector<Scheduled>& ScheduledNotifications() const { return scheduled; }
    /// Shows and drops every notification due at the clock's current time.
    void DeliverDue();

private:
    void Load();
    void Save() const;

    std::vector<Scheduled> scheduled;
    bool loaded = false;
    float sinceCheck = 0.0f;
};

} // namespace Pellora
