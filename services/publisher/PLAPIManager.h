#pragma once
// The publisher's tracking API: every analytics event becomes one signed POST of one metric to the
// API base + "/v1/tracking". Events first go to a queue kept in "tracking_queue.json" in the data
// folder (written through a temporary file and a rename), so events made offline, or while the API
// fails, are sent later in their order and none is lost across a restart. One request is on the wire
// at a time; after a failure the next try waits RetryDelaySeconds(failures) of unscaled time, which
// doubles up to a cap, and a success sends the rest at once. With no API base set nothing is sent
// and the queue is kept. The queue keeps at most MaxQueued events, dropping the oldest.
//
// The advertising id, the device model (User-Agent) and the operating system go only with the
// player's full consent; without it they are sent empty. A metric's "ts" is the Unix second at which
// the event happened, so a late send still tells when it was made.

#include "services/publisher/PLAnalyticsAbstract.h"

#include <cstdint>
#include <deque>
#include <string>

namespace Pellora {

class PLAPIManager : public PLAnalyticsAbstract<PLAPIManager> {
public:
    static constexpr const char* QueueFileName = "tracking_queue.json";
    static constexpr const char* TrackingPath = "/v1/tracking";
    static constexpr std::size_t MaxQueued = 5000;
    static constexpr float FirstRetrySeconds = 2.0f;
    static constexpr float MaxRetrySeconds = 300.0f;

    struct Metric {
        std::string evt;
        std::string value;
        std::int64_t ts = 0;
    };

    /// The advertising id; the desktop has none of its own, so it is the device's unique id.
    std::string _idfa;

    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "APIManager"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("Analytics"); }
    /// Reads the queue of earlier runs.
    void InitializeCallbacks() override;
    /// Sends "ga_user" with the current time; a second call only warns.
    void Initialize() override;
    void Update() override;
    void OnDestroy() override;

    void ProgressionEvent(LevelStatus status, const std::string& level, const std::string& design,
                          int score) override;
    void DesignEventSimple(const std::string& eventId, float value) override;
    void DesignEventDictio(const std::string& eventId, const PLAnalytics::Fields& fields, float value) override;
    void AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) override;

    /// Queues one metric and sends what the queue holds when it may.
    void NewEvent(const std::string& evt, const std::string& value);
    /// The request body of `metric`, members in the wire order.
    std::string BuildBody(const Metric& metric) const;
    /// Seconds to wait after `failures` failures in a row (1 or more).
    static float RetryDelaySeconds(int failures);

    const std::deque<Metric>& Queue() const { return queue; }
    bool IsInitialized() const { return initialized; }

private:
    void Load();
    void Save() const;
    void Pump();
    void OnResult(bool success, const std::string& failure);

    std::deque<Metric> queue;
    bool initialized = false;
    bool inFlight = false;
    std::uint64_t requestId = 0;
    int failures = 0;
    float waitSeconds = 0.0f;
    bool warnedNoBase = false;
};

} // namespace Pellora
