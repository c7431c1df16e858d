#pragma once
// Haptics on a computer, which cannot vibrate: every request is recorded, in order, and nothing else
// happens. Tests read the record to see what the game asked for.

#include "engine/platform/HapticsBackend.h"

#include <cstddef>
#include <vector>

namespace engine {

class DesktopHaptics : public HapticsBackend {
public:
    /// One request as it was made.
    struct Request {
        enum class Kind { Vibrate, Play, InitializeEngine, ReleaseEngine };
        Kind kind = Kind::Vibrate;
        /// The style asked for (Play only).
        HapticStyle style = HapticStyle::Selection;
        /// Whether a plain vibration was allowed in its place (Play only).
        bool fallbackToVibrate = false;
    };

    /// `usesHapticsEngine` lets tests stand in for a device that needs its engine started.
    explicit DesktopHaptics(bool usesHapticsEngine = false) : usesEngine(usesHapticsEngine) {}

    const char* Name() const override { return "Desktop"; }
    bool UsesHapticsEngine() const override { return usesEngine; }
    void InitializeEngine() override;
    void ReleaseEngine() override;
    void Vibrate() override;
    void Play(HapticStyle style, bool fallbackToVibrate) override;

    /// Every request since construction or the last Clear, oldest first.
    const std::vector<Request>& Requests() const { return requests; }
    /// Requests of one kind.
    std::size_t Count(Request::Kind kind) const;
    /// Forgets the record.
    void Clear() { requests.clear(); }

private:
    bool usesEngine = false;
    std::vector<Request> requests;
};

} // namespace engine
