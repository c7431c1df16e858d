#pragma once
// Scripted touch streams for gesture tests: a 360 x 640 screen at 160 dpi, one frame every 50 ms,
// touches injected through the InputSystem like real input.

#include "engine/input/GestureRecognizer.h"
#include "engine/input/GestureRecognizerSet.h"
#include "engine/input/InputSystem.h"

#include <ostream>
#include <utility>
#include <vector>

namespace engine {
/// Readable states in assertion messages.
inline void PrintTo(GestureState state, std::ostream* os) {
    *os << GestureStateName(state);
}
} // namespace engine

namespace engine::test {

/// Pixels in a centimetre at 160 dpi.
inline constexpr float Cm = 160.0f / 2.54f;
inline constexpr float FrameSeconds = 0.05f;

struct Step {
    enum Kind { Down, Move, Up } kind;
    int finger;
    float x;
    float y;
};

/// An event in the script, at a frame index.
struct Timed {
    int frame;
    Step step;
};

/// One report a recognizer made, with the frame time it came in.
struct Report {
    GestureState state;
    float time;
};

class GestureRig {
public:
    GestureRig() {
        input.SetScreenSize(360, 640);
        input.SetDpi(160.0f);
    }

    /// Runs frames 0 .. frames-1, injecting each frame's steps before recognition.
    void Run(int frames, const std::vector<Timed>& script) {
        for (int f = 0; f < frames; ++f) {
            time = static_cast<float>(f) * FrameSeconds;
            input.BeginFrame(time);
            for (const Timed& timed : script) {
                if (timed.frame != f) continue;
                const Step& s = timed.step;
                if (s.kind == Step::Down) input.InjectTouchDown(s.finger, s.x, s.y);
                if (s.kind == Step::Move) input.InjectTouchMove(s.finger, s.x, s.y);
                if (s.kind == Step::Up) input.InjectTouchUp(s.finger, s.x, s.y);
            }
            gestures.ProcessFrame(input.Snapshot());
        }
    }

    InputSystem input;
    GestureRecognizerSet gestures;
    float time = 0.0f;
};

/// Records every report of a recognizer.
class ReportLog {
public:
    ReportLog(GestureRecognizer& gesture, const GestureRig& rig)
        : subscription(gesture.StateUpdated, [this, &rig](GestureRecognizer& g) {
              reports.push_back({g.State(), rig.time});
          }) {}

    std::vector<GestureState> States() const {
        std::vector<GestureState> states;
        for (const Report& r : reports)
            states.push_back(r.state);
        return states;
    }
    /// Time of the first report in `state`, or -1.
    float FirstTime(GestureState state) const {
        for (const Report& r : reports) {
            if (r.state == state) return r.time;
        }
        return -1.0f;
    }

    std::vector<Report> reports;

private:
    Subscription subscription;
};

} // namespace engine::test
