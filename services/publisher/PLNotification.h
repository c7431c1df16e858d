#pragma once
// The notification hub. A scheduler provider registers the three operations; without one they do
// nothing.

#include "services/publisher/PLHubEvent.h"

#include <string>

namespace Pellora {

class PLNotification {
public:
    static inline PLHubEvent<> Initialisation;
    static inline PLHubEvent<> _RemoveAllNotifs;
    static inline PLHubEvent<> _GetNotifUserOpenAppWith;
    /// (title, text, channel id, id, hours, minutes, seconds): the delay runs from the call.
    static inline PLHubEvent<const std::string&, const std::string&, const std::string&, int, int, int, int>
        _TimeIntervalNotifs;

    static void Init() { Initialisation.Raise(); }
    static void RemoveAllNotifs() { _RemoveAllNotifs.Raise(); }
    static void GetNotifUserOpenAppWith() { _GetNotifUserOpenAppWith.Raise(); }
    static void CreateTimeIntervalNotifs(const std::string& a_Title, const std::string& a_Text,
                                         const std::string& a_ChannelId, int a_id, int a_hours, int a_minutes,
                                         int a_seconds) {
        _TimeIntervalNotifs.Raise(a_Title, a_Text, a_ChannelId, a_id, a_hours, a_minutes, a_seconds);
    }
};

} // namespace Pellora
