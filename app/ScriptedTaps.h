#pragma once
// The taps of --tap: a short script of presses, each injected as a real touch (down one frame, up the
// next) once its target can be pressed. A target is "shelf:<level id>" (the tap collider of that
// level's shelf in the store, seen through the current camera) or the name of an active object with a
// rect transform (its centre on screen); a target with a button waits until the button is interactable
// and has grown in. Every press waits SettleFrames of its target being pressable, so a screen's
// opening animation has ended. Runs in the input stage, apart from --autoplay, and stops for good
// once the script is done or the run loop stops the scripted input.

#include "engine/math/Vector2.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class InputSystem;
}

namespace app {

class ScriptedTaps {
public:
    /// Frames a target has to stay pressable before it is pressed.
    static constexpr int SettleFrames = 30;
    /// Finger id of the scripted taps (apart from the autoplay drivers' fingers).
    static constexpr int FingerId = 41;

    /// Targets "open:<name>" are not pressed: they are handed to Opener (once it returns true the
    /// script goes on), so a run can show a screen that no button of the game opens.
    static constexpr const char* OpenPrefix = "open:";
    static inline std::function<bool(const std::string&)> Opener;

    explicit ScriptedTaps(std::vector<std::string> targets);

    /// One frame; called in the input stage.
    void RunFrame(engine::InputSystem& input);
    /// True once every target has been tapped.
    bool Done() const { return next >= targets.size() && !liftAt; }
    /// Where `target` can be pressed now, in screen pixels; none while it is missing or not pressable.
    static std::optional<engine::Vector2> PressPoint(const std::string& target);

private:
    std::vector<std::string> targets;
    std::size_t next = 0;
    int settled = 0;
    std::optional<engine::Vector2> liftAt;
};

} // namespace app
