/*
 * Appends one entry per call to a single list, so the order across different kinds of request is
 * kept, and counts entries by scanning it.
 */
#include "engine/platform/DesktopHaptics.h"

#include <algorithm>

namespace engine {

void DesktopHaptics::InitializeEngine() {
    // The style and flag only fill the record here; they carry meaning for Play alone.
    requests.push_back({Request::Kind::InitializeEngine, HapticStyle::Selection, false});
}

void DesktopHaptics::ReleaseEngine() {
    requests.push_back({Request::Kind::ReleaseEngine, HapticStyle::Selection, false});
}

void DesktopHaptics::Vibrate() {
    requests.push_back({Request::Kind::Vibrate, HapticStyle::Selection, false});
}

void DesktopHaptics::Play(HapticStyle style, bool fallbackToVibrate) {
    requests.push_back({Request::Kind::Play, style, fallbackToVibrate});
}

std::size_t DesktopHaptics::Count(Request::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(requests.begin(), requests.end(), [kind](const Request& r) { return r.kind == kind; }));
}

} // namespace engine
