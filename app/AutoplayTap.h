#pragma once
// The tap of a scripted player: a finger put down on a point this frame and lifted there the next,
// then a pause so the game's answer (a screen opening, a level loading) is seen before the next tap.
// Every driver that presses interface buttons goes through it, so they share one rule for what a
// player could press and one timing.

#include "engine/math/Vector2.h"

#include <optional>

namespace engine {
class Button;
class InputSystem;
class Transform;
} // namespace engine

namespace app {

class AutoplayTap {
public:
    /// `fingerId` keeps this player's touches apart from other drivers' (each driver its own id);
    /// `pauseFrames` is the wait after each tap (0: the next tap may go down right after the lift).
    AutoplayTap(int fingerId, int pauseFrames) : finger(fingerId), pause(pauseFrames) {}

    /// Lifts a pending tap or counts the pause down; true while the tap or its pause is not over,
    /// when the caller must not act this frame.
    bool Busy(engine::InputSystem& input);
    /// Lifts a pending tap (true when it did) without counting the pause, for a driver that must
    /// keep watching during the pause.
    bool Lift(engine::InputSystem& input);
    /// Puts the finger down at `point` (screen pixels).
    void At(engine::InputSystem& input, const engine::Vector2& point);
    /// Taps the centre of `button` when Pressable; false when it cannot be pressed (yet).
    bool Button(engine::InputSystem& input, engine::Button* button);

    /// Whether a player could press `button` now: active, interactable by its own flag and every
    /// canvas group over it (what a press checks), grown to its full size, and the front-most
    /// interface object at its centre, so nothing (a pop-up still fading out, a blocker) takes the
    /// touch instead.
    static bool Pressable(const engine::Button* button);
    /// The centre of `button` on screen (pixels), or nothing when it has no rect.
    static std::optional<engine::Vector2> Centre(const engine::Button& button);
    /// The button on `path` under `root`, or null.
    static engine::Button* Find(engine::Transform* root, const char* path);

private:
    int finger;
    int pause;
    int cooldown = 0;
    std::optional<engine::Vector2> liftAt;
};

} // namespace app
