/*
 * Keeps scheduled notifications in a JSON file and shows them while the game runs. Hub events
 * schedule, cancel or query them, and each change is written back by Save. Update checks about
 * once a second and hands due items to DeliverDue. Those that fell due while the game was closed
 * are collected by GetNotifUserOpenAppWith. The operations that change the list call Load first,
 * whereas DeliverDue waits until something else has loaded it.
 */
#include "services/publisher/PLDesktopNotifications.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopNotifier.h"
#include "services/publisher/PLNotification.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Pellora {

namespace {
std::string FilePath() {
    return engine::Application::persistentDataPath() + "/" + PLDesktopNotifications::FileName;
}
std::int64_t NowUtc() {
    return engine::Clock::UtcNow().ToUnixSeconds();
}
} // namespace

void PLDesktopNotifications::InitializeCallbacks() {
    Keep(PLNotification::Initialisation.Add([this] { Initialize(); }));
    Keep(PLNotification::_RemoveAllNotifs.Add([this] { RemoveAllNotifs(); }));
    Keep(PLNotification::_GetNotifUserOpenAppWith.Add([this] { GetNotifUserOpenAppWith(); }));
    Keep(PLNotification::_TimeIntervalNotifs.Add(
        [this](const std::string& title, const std::string& text, const std::string& channel, int id, int h, int m,
               int s) { CreateTimeIntervalNotifs(title, text, channel, id, h, m, s); }));
}

void PLDesktopNotifications::Initialize() {
    Load();
}

void PLDesktopNotifications::Load() {
    if (loaded) return;
    // Set before reading, so a missing or unreadable file counts as an empty list and is not tried
    // again.
    loaded = true;
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // catches.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_array()) {
        // Kept aside rather than overwritten, so nothing the player scheduled is silently lost.
        std::error_code error;
        std::filesystem::rename(FilePath(), FilePath() + ".corrupt", error);
        LogWarning(std::string(FileName) + " is not a list of notifications; it was kept aside as " + FileName +
                   ".corrupt");
        return;
    }
    for (const auto& entry : root) {
        if (!entry.is_object()) continue;
        Scheduled item;
        item.id = entry.value("id", 0);
        item.title = entry.value("title", "");
        item.body = entry.value("body", "");
        item.channelId = entry.value("channelId", "");
        // A missing due time becomes 0, which lies in the past, so the item is due at the next
        // check.
        item.dueUtc = entry.value("dueUtc", std::int64_t{0});
        scheduled.push_back(std::move(item));
    }
}

void PLDesktopNotifications::Save() const {
    nlohmann::json root = nlohmann::json::array();
    for (const Scheduled& item : scheduled)
        root.push_back({{"id", item.id}, {"title", item.title}, {"body", item.body}, {"channelId", item.channelId},
                        {"dueUtc", item.dueUtc}});
    // Writes a temporary file and renames it over the real one, so a failed write leaves the
    // previous list intact. The inner scope closes the stream before the rename.
    const std::string temporary = FilePath() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << root.dump();
        if (!out.flush()) {
            LogError("could not write " + temporary);
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, FilePath(), error);
    if (error) LogError("could not replace " + FilePath() + ": " + error.message());
}

void PLDesktopNotifications::CreateTimeIntervalNotifs(const std::string& title, const std::string& text,
                                                      const std::string& channelId, int id, int hours, int minutes,
                                                      int seconds) {
    Load();
    // An id names at most one pending notification: scheduling it again replaces the earlier one.
    scheduled.erase(std::remove_if(scheduled.begin(), scheduled.end(), [id](const Scheduled& s) { return s.id == id; }),
                    scheduled.end());
    // Widened to 64 bits before multiplying so that large hour counts do not overflow an int. For
    // example, 1 h 30 min 15 s gives 5415 seconds.
    const std::int64_t delay = std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
    // A negative delay is raised to zero, which makes the item due at once; the log line shows the
    // delay as it was computed.
    scheduled.push_back({id, title, text, channelId, NowUtc() + std::max<std::int64_t>(delay, 0)});
    Log("Scheduled notification " + std::to_string(id) + " in " + std::to_string(delay) + " s : " + title);
    Save();
}

void PLDesktopNotifications::RemoveAllNotifs() {
    // The stored list is read first so that the log counts notifications from earlier sessions
    // too.
    Load();
    if (!scheduled.empty()) Log("Cancelled " + std::to_string(scheduled.size()) + " scheduled notification(s)");
    scheduled.clear();
    Save();
}

void PLDesktopNotifications::GetNotifUserOpenAppWith() {
    Load();
    const std::int64_t now = NowUtc();
    const Scheduled* latest = nullptr;
    // Picks the item with the latest due time that has passed, and on a tie the one later in the
    // list. With due times 100, 200 and 300 at time 250 it picks 200.
    for (const Scheduled& item : scheduled)
        if (item.dueUtc <= now && (latest == nullptr || item.dueUtc >= latest->dueUtc)) latest = &item;
    if (latest == nullptr) return;
    // Logged before the erase, because latest points into the vector and the erase moves or
    // destroys its elements.
    Log("Notification delivered while the game was closed : " + std::to_string(latest->id) + " " + latest->title);
    // Every overdue item goes, not just the one reported, so DeliverDue does not show old ones
    // afterwards.
    scheduled.erase(std::remove_if(scheduled.begin(), scheduled.end(),
                                   [now](const Scheduled& s) { return s.dueUtc <= now; }),
                    scheduled.end());
    Save();
}

void PLDesktopNotifications::Update() {
    sinceCheck += engine::Time::unscaledDeltaTime();
    if (sinceCheck < 1.0f) return;
    sinceCheck = 0.0f;
    DeliverDue();
}

void PLDesktopNotifications::DeliverDue() {
    if (!loaded) return;
    const std::int64_t now = NowUtc();
    // Due items are moved out of the list first, then shown, and the file is written once for the
    // whole batch.
    std::vector<Scheduled> due;
    for (auto it = scheduled.begin(); it != scheduled.end();) {
        if (it->dueUtc <= now) {
            due.push_back(std::move(*it));
            it = scheduled.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    for (const Scheduled& item : due) {
        // An item is removed whether or not the desktop could show it; without a notification
        // service its text goes to the log instead.
        if (engine::DesktopNotifier::Show(engine::Application::productName(), item.title, item.body))
            Log("Notification shown : " + std::to_string(item.id) + " " + item.title);
        else
            Log("Notification due (no desktop notification service) : " + std::to_string(item.id) + " " +
                item.title + " - " + item.body);
    }
    Save();
}

} // namespace Pellora
