#pragma once
// Turns SDL events into InputSystem injections, so real devices take the same path as tests and the
// autoplay bot. The mouse's left button is touch 0; other fingers get the lowest free small ids.
// Mouse events that SDL synthesises from touches (and touches it synthesises from the mouse) are
// skipped so one finger never counts twice.

#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <utility>
#include <vector>

union SDL_Event;
struct SDL_Keysym;

namespace engine {

class SdlInputTranslator {
public:
    /// Finger id the mouse's left button uses.
    static constexpr int MouseFingerId = 0;

    /// Feeds one SDL event to `input`. Mouse coordinates are window coordinates with y down;
    /// `windowHeight` (in the same units) flips them to the bottom-left origin. Finger coordinates
    /// are normalised and scaled by the input's screen size. Returns true when the event was used.
    bool Handle(const SDL_Event& event, InputSystem& input, int windowHeight);

    /// Our key for an SDL key code (SDL_Keycode); KeyCode::None for keys the game does not read.
    /// The phone's back key maps to Escape.
    static KeyCode TranslateKey(std::int32_t sdlKey);

private:
    int FingerIdFor(std::int64_t sdlFinger, bool allocate);
    void ReleaseFinger(std::int64_t sdlFinger);
    /// Editing keys (with key repeat) and clipboard shortcuts for focused text fields.
    static void InjectEditCommand(const SDL_Keysym& key, InputSystem& input);

    std::vector<std::pair<std::int64_t, int>> fingers;
    bool mouseTouchDown = false;
};

} // namespace engine
