#pragma once
// The notification texts: a CSV text asset with one notification per line (id, title, body, hours,
// minutes, seconds, category), grouped by category. Lines end in CR, LF or CR LF; there is no header
// line and no quoting: double quotes are removed from the body and every comma splits. A line with
// fewer than seven fields (an empty one included) is skipped; a number that does not parse reads 0.

#include "engine/core/Component.h"
#include "services/publisher/NotificationPL.h"

#include <map>
#include <string>
#include <vector>

namespace Pellora {

class PLNotificationCSV : public engine::Behaviour {
public:
    /// The CSV text (what the editor's text asset held); set before the component starts.
    std::string notifsCsvFile;
    static inline std::string notifsCsvFileStatic;
    static inline char lineSeperator = '\r';
    static inline char fieldSeperator = ',';
    static inline bool isOnAGO = false;
    bool SendNotifCohorts = true;
    /// Category to its notifications, in file order.
    std::map<std::string, std::vector<NotificationPL>> listNotif;

    void Awake() override;
    /// Before the first frame: asks which notification opened the game, then parses the texts.
    void Start() override;

    void GetNotification();
    void SendAbtestNotification();
    /// Fills `listNotif` from `notifsCsvFile`.
    void ParseNotification();
    /// Cancels every scheduled notification, then schedules one notification of each category,
    /// drawn at random.
    void InitCallback();

    /// The notifications of `text`, in order (the parsing rules above).
    static std::vector<NotificationPL> Parse(const std::string& text);
};

} // namespace Pellora
