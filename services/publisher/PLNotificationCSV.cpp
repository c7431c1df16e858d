/*
 * Turns the CSV text into notifications grouped by category and schedules one per category through
 * the notification hub. Start fills listNotif, and InitCallback later draws from it, so a call
 * made before Start cancels what is scheduled and adds nothing. Parsing is a static function that
 * leaves the component's list alone.
 */
#include "services/publisher/PLNotificationCSV.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "services/publisher/PLNotification.h"

#include <algorithm>
#include <charconv>

namespace Pellora {

namespace {
// The whole trimmed field must be a number that fits an int: " 15 " gives 15, while "12x", "+5"
// and an empty field give 0. Trimming is done by hand because std::from_chars does not skip
// leading blanks.
int ParseInt(const std::string& field) {
    std::string_view text(field);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : 0;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The loop runs one step past the last character so that the final piece is stored too. Empty
    // pieces are kept, which holds the columns in place: "a,,b" gives three pieces, and an empty
    // text gives one empty piece.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

std::string WithoutQuotes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}
} // namespace

// The category is not sent; it serves only to group the texts for the draw.
void NotificationPL::sendNotification() const {
    PLNotification::CreateTimeIntervalNotifs(title, body, "channel_id", id, hours, minutes, seconds);
}

void PLNotificationCSV::Awake() {
    // The editor's after-load step: the texts are also kept where build checks can read them.
    notifsCsvFileStatic = notifsCsvFile;
    engine::Log::Info("AfterDeserialize func call to set Notification Static file for checking in post process");
}

void PLNotificationCSV::Start() {
    isOnAGO = true;
    PLNotification::GetNotifUserOpenAppWith();
    ParseNotification();
}

void PLNotificationCSV::GetNotification() {
    PLNotification::GetNotifUserOpenAppWith();
}

void PLNotificationCSV::SendAbtestNotification() {
    InitCallback();
}

std::vector<NotificationPL> PLNotificationCSV::Parse(const std::string& text) {
    // Every line ending becomes the line separator, so CR, LF and CR LF files read alike.
    std::string normalised;
    normalised.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue; // CR LF: keep the LF
        // For example "a\r\nb\nc" becomes "a\rb\rc" with the default separator, giving three lines
        // and no empty one between them.
        normalised.push_back(c == '\r' || c == '\n' ? lineSeperator : c);
    }
    std::vector<NotificationPL> notifications;
    for (std::string line : Split(normalised, lineSeperator)) {
        if (!line.empty() && line.front() == '\n') line.erase(0, 1);
        const std::vector<std::string> fields = Split(line, fieldSeperator);
        // Fields past the seventh are ignored, so a comma in the body shifts the columns: in
        // 1,Hi,Come back, now,1,0,0,daily the body is "Come back", the hours read 0 from " now",
        // the minutes are 1 and the category is "0".
        if (fields.size() < 7) continue;
        NotificationPL notification;
        notification.id = ParseInt(fields[0]);
        notification.title = fields[1];
        notification.body = WithoutQuotes(fields[2]);
        notification.hours = ParseInt(fields[3]);
        notification.minutes = ParseInt(fields[4]);
        notification.seconds = ParseInt(fields[5]);
        notification.category = fields[6];
        engine::Log::Info("id = " + fields[0] + " Title = " + fields[1] + " Body = " + notification.body +
                          " hours = " + fields[3] + " minutes = " + fields[4] + " seconds = " + fields[5] +
                          " category = " + fields[6]);
        notifications.push_back(std::move(notification));
    }
    return notifications;
}

void PLNotificationCSV::ParseNotification() {
    // Emptied first, so parsing again replaces the lists instead of doubling them.
    listNotif.clear();
    for (NotificationPL& notification : Parse(notifsCsvFile))
        listNotif[notification.category].push_back(std::move(notification));
}

void PLNotificationCSV::InitCallback() {
    // Must come before the loop, or it would cancel the notifications just scheduled.
    PLNotification::RemoveAllNotifs();
    for (const auto& [category, notifications] : listNotif) {
        if (notifications.empty()) continue;
        // The upper bound has to be exclusive for the index to be valid: three notifications allow
        // 0 to 2. The check above keeps an empty list from reaching the draw.
        const int index = engine::Random::Range(0, static_cast<int>(notifications.size()));
        notifications[static_cast<std::size_t>(index)].sendNotification();
    }
}

} // namespace Pellora
