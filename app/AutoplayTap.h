#pragma once
// The tap of a scripted player: a finger put down on a point this frame and lifted there the next,
// then a pause so the game's answer (a screen opening, a level loading) is seen before the next tap.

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
    /// `fingerId` keeps this player's touches apart from other drivers'; `pauseFrames` is the wait
    /// after each tap.
    AutoplayTap(int fingerId, int pauseFrames) : finger(fingerId), pause(pauseFrames) {}

    /// Lifts a pending tap or counts the pause down; true while the tap or its pause is not over,
    /// when the caller must not act this frame.
    bool Busy(engine::InputSystem& input);
    /// Puts the finger down at `point` (screen pixels).
    void At(engine::InputSystem& input, const engine::Vector2& point);
    /// Taps the centre of `button` when a player could press it (active, interactable, grown in);
    /// false when it cannot be pressed (yet).
    bool Button(engine::InputSystem& input, engine::Button* button);

    /// The button on `path` under `root`, or null.
    static engine::Button* Find(engine::Transform* root, const char* path);

private:
    int finger;
    int pause;
    int cooldown = 0;
    std::optional<engine::Vector2> liftAt;
};

} // namespace app
