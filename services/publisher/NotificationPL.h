#pragma once
// One notification of the notification texts (one CSV line).

#include <string>

namespace Pellora {

struct NotificationPL {
    int id = 0;
    std::string title;
    std::string body;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::string category;

    /// Schedules it through the notification hub on the channel "channel_id", the delay counted from now.
    void sendNotification() const;
};

} // namespace Pellora
