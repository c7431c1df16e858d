#pragma once

#include "engine/input/TouchPoint.h"

namespace engine {

/// Where a touch is in its life during one frame. A touch is Began in the first frame it is seen and
/// Ended or Canceled in the last; in between it is Moved when it moved that frame, else Stationary.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Name of a phase for logs and test messages.
inline const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "?";
}

/// One finger (or the mouse as finger 0) in one frame's snapshot.
struct Touch {
    /// Small id that stays the same while the finger is down; freed ids are reused.
    int fingerId = 0;
    /// Pixels, origin at the bottom-left of the screen.
    TouchPoint position;
    /// Pixels moved since the previous frame (zero in the Began frame).
    TouchPoint deltaPosition;
    /// Where the touch is in its life this frame.
    TouchPhase phase = TouchPhase::Began;
    /// 1 for a fresh touch; 2, 3, ... when it lands quickly near the previous short tap.
    int tapCount = 1;
};

} // namespace engine
