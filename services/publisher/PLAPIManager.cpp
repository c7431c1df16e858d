/*
 * Turns analytics events into metrics in a queue that is saved to disk and sent from the front,
 * one POST at a time. NewEvent appends, saves and calls Pump; OnResult then either removes the
 * front and pumps again or sets a wait that Update counts down before the next try. Pump is the
 * one place that sends, and inFlight and waitSeconds hold it back. InitializeCallbacks has to run
 * before Initialize, because it loads the old queue and Initialize already adds an event.
 */
#include "services/publisher/PLAPIManager.h"

#include "services/publisher/PLAPIHelpers.h"
#include "services/publisher/PLDeviceInfo.h"
#include "services/publisher/PLTrackingAutorization.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Pellora {

namespace {

std::filesystem::path QueuePath() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / PLAPIManager::QueueFileName;
}

} // namespace

// One failure waits 2 s, two wait 4 s and eight wait 256 s; nine would give 512 s and are capped
// at 300 s. The clamp treats 0 or less like the first failure and keeps the power finite for long
// outages.
float PLAPIManager::RetryDelaySeconds(int failureCount) {
    const int doublings = std::clamp(failureCount - 1, 0, 30);
    return std::min(MaxRetrySeconds, FirstRetrySeconds * std::pow(2.0f, static_cast<float>(doublings)));
}

void PLAPIManager::InitializeCallbacks() {
    PLAnalyticsAbstract::InitializeCallbacks();
    // Load clears the queue first, so it must not run after new events have been added.
    Load();
}

void PLAPIManager::Initialize() {
    if (initialized) {
        LogWarning("Already initialized");
        return;
    }
    // Must be set before the NewEvent below, which drops events while it is false. The session
    // number and _idfa also come first, since NewEvent may build and send a body at once.
    initialized = true;
    // The session number: one per launch that started tracking.
    engine::PlayerPrefs::SetInt("trackingSession", engine::PlayerPrefs::GetInt("trackingSession") + 1);
    const std::string now = std::to_string(engine::Clock::UtcNow().ToUnixSeconds());
    _idfa = PLDeviceInfo::DeviceUniqueIdentifier();
    NewEvent("ga_user", now);
}

void PLAPIManager::ProgressionEvent(LevelStatus status, const std::string& level, const std::string& design,
                                    int score) {
    // The parts are joined without separators: level "3", design "B" and score 120 give "3B120".
    NewEvent(ToString(status), level + design + std::to_string(score));
}

void PLAPIManager::DesignEventSimple(const std::string& eventId, float value) { NewEvent(eventId, ValueText(value)); }

void PLAPIManager::DesignEventDictio(const std::string& eventId, const PLAnalytics::Fields& fields, float value) {
    // The fields go as their values ("{coins: 12}"), not as an opaque name of the map.
    NewEvent(eventId, ValueText(value) + "-" + FieldsText(fields));
}

void PLAPIManager::AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) {
    // A shown rewarded video becomes the event "Show-RewardedVideo", with the value
    // "<sdk>-<placement>".
    NewEvent(std::string(ToString(action)) + "-" + ToString(type), sdkName + "-" + placement);
}

void PLAPIManager::NewEvent(const std::string& evt, const std::string& value) {
    if (!initialized) {
        LogWarning("Not initialized; event " + evt + " dropped");
        return;
    }
    queue.push_back({evt, value, engine::Clock::UtcNow().ToUnixSeconds()});
    while (queue.size() > MaxQueued) queue.pop_front();
    // Saved before sending, so an event is already in the file if the process ends during the
    // request.
    Save();
    Pump();
}

// A queued metric holds just its name, value and time. Consent, session number, system and version
// are read here, when the body is built, so an event left from an earlier launch goes out with the
// values of the launch that sends it, and a withdrawn consent also covers events queued before.
std::string PLAPIManager::BuildBody(const Metric& metric) const {
    const bool consent = PLTrackingAutorization::HasFullConsent();
    nlohmann::ordered_json body;
    body["idfa"] = consent ? _idfa : std::string();
    body["bundle_id"] = engine::Application::identifier();
    body["session_id"] = std::to_string(engine::PlayerPrefs::GetInt("trackingSession"));
    body["os"] = consent ? engine::SystemInfo::Current().operatingSystem : std::string();
    body["build"] = engine::Application::version();
    body["metrics"] = nlohmann::ordered_json::array(
        {{{"evt", metric.evt}, {"value", metric.value}, {"ts", std::to_string(metric.ts)}}});
    // Bytes that are not valid UTF-8 are replaced; with the default handler dump would throw on
    // them.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PLAPIManager::Pump() {
    // Callers need not check anything first: a call while a request is open, during a wait or with
    // an empty queue does nothing.
    if (!initialized || inFlight || queue.empty() || waitSeconds > 0.0f) return;
    const std::string base = PLAPIHelpers::ApiBase();
    const std::string url = base + TrackingPath;
    if (base.empty() || !PLAPIHelpers::IsAllowedAddress(url)) {
        // Update comes through here again and again while the address is unusable, so the flag
        // limits the warning to one.
        if (!warnedNoBase) {
            warnedNoBase = true;
            LogWarning(base.empty() ? "No API address set; events stay queued"
                                    : "The API address is not HTTPS; events stay queued");
        }
        return;
    }
    // The token is computed over exactly these bytes, so the same string must be signed and
    // posted; a second dump could differ if consent changed in between.
    const std::string body = BuildBody(queue.front());
    const engine::HttpHeaders headers = {
        {"Content-Type", "application/json"},
        {"Authorization", "hmac " + PLAPIHelpers::GetBitString() + " " + PLAPIHelpers::CreateToken(body)},
        {"User-Agent", PLTrackingAutorization::HasFullConsent() ? PLDeviceInfo::DeviceModel() : std::string("")},
    };
    inFlight = true;
    // The answer can arrive after this object is gone, so the callback goes through a Ref and
    // tests it instead of capturing `this`.
    engine::Ref<PLAPIManager> self(this);
    requestId = engine::HttpClient::Post(url, headers, body, [self](const engine::HttpResult& result) {
        if (PLAPIManager* manager = self.Get()) manager->OnResult(result.IsSuccess(), result.FailureText());
    });
    // An id of 0 means that nothing was sent and no answer will come; if inFlight stayed set, Pump
    // would be blocked for good.
    if (requestId == 0) inFlight = false;
}

void PLAPIManager::OnResult(bool success, const std::string& failure) {
    inFlight = false;
    requestId = 0;
    if (success) {
        Log("API POST");
        if (!queue.empty()) queue.pop_front();
        Save();
        failures = 0;
        Pump();
        return;
    }
    // The queue is left as it is, so the next try sends its front again. A success sets the count
    // back to 0, so the next failure starts at 2 s.
    ++failures;
    waitSeconds = RetryDelaySeconds(failures);
    LogWarning("API POST failed (" + failure + "); retrying in " + ValueText(waitSeconds) + " s");
}

void PLAPIManager::Update() {
    if (waitSeconds > 0.0f) {
        // Unscaled time keeps the wait running while the game is paused or slowed. In the frame
        // that reaches zero, control falls through to Pump.
        waitSeconds = std::max(0.0f, waitSeconds - engine::Time::unscaledDeltaTime());
        if (waitSeconds > 0.0f) return;
    }
    Pump();
}

void PLAPIManager::OnDestroy() {
    // Cancelling removes nothing from the queue, so the metric's copy in the file is there for the
    // next launch.
    if (requestId != 0) engine::HttpClient::Cancel(requestId);
    PLAnalyticsAbstract::OnDestroy();
}

void PLAPIManager::Load() {
    queue.clear();
    std::ifstream in(QueuePath(), std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    // Text that does not parse gives a discarded value, which is not an array either, so this one
    // test covers both broken and unexpected content.
    if (!document.is_array()) {
        // Kept aside, never overwritten: the events in it may still be read by hand.
        std::error_code error;
        std::filesystem::rename(QueuePath(), QueuePath().string() + ".corrupt", error);
        LogError(std::string("Unreadable tracking queue ") + QueuePath().string() + "; kept aside");
        return;
    }
    // Entries without a text "evt" are skipped and the others kept; an absent "value" becomes ""
    // and an absent "ts" 0. The size limit is not applied here but at the next NewEvent.
    for (const auto& entry : document) {
        if (!entry.is_object() || !entry.contains("evt") || !entry["evt"].is_string()) continue;
        Metric metric;
        metric.evt = entry["evt"].get<std::string>();
        metric.value = entry.value("value", std::string());
        metric.ts = entry.value("ts", std::int64_t{0});
        queue.push_back(std::move(metric));
    }
}

void PLAPIManager::Save() const {
    nlohmann::json document = nlohmann::json::array();
    for (const Metric& metric : queue) document.push_back({{"evt", metric.evt}, {"value", metric.value}, {"ts", metric.ts}});
    const std::filesystem::path path = QueuePath();
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename, so the file is flushed by then
        // and no longer held open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (!out) {
            LogWarning("Could not write " + temporary.string());
            return;
        }
    }
    std::error_code error;
    // Replaces the old file in one step; if it fails, the previous queue file stays in place.
    std::filesystem::rename(temporary, path, error);
    if (error) LogWarning("Could not replace " + path.string() + ": " + error.message());
}

} // namespace Pellora
