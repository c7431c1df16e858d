/*
 * Answers queries about one frame's input from state that InputSystem fills in. Touch access
 * throws on a bad index, while mouse and key queries answer false for values they do not know.
 * Current falls back to an empty snapshot, so callers need no null check.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

#include <stdexcept>
#include <string>

namespace engine {

const Input& Input::Current() {
    // Static, so the returned reference outlives the call.
    static const Input empty;
    InputSystem* system = InputSystem::Current();
    return system ? system->Snapshot() : empty;
}

const Touch& Input::GetTouch(int index) const {
    // With 2 touches, indexes 0 and 1 pass and 2 throws. Negatives are caught before the cast
    // would turn them into huge values.
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range("Input.GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(TouchCount()) + " touches this frame");
    }
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) const {
    // The range test comes first and short-circuits, so -1 or 3 never reaches the array.
    return button >= 0 && button < MouseButtonCount && mouseHeld[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < MouseButtonCount && mouseDown[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < MouseButtonCount && mouseUp[static_cast<std::size_t>(button)];
}

std::size_t Input::KeyIndex(KeyCode key) {
    auto index = static_cast<std::size_t>(key);
    // None and out-of-range values map to slot 0, which is never set.
    return index < KeyCodeCount ? index : 0;
}

bool Input::GetKey(KeyCode key) const {
    return keyHeld[KeyIndex(key)];
}

bool Input::GetKeyDown(KeyCode key) const {
    return keyDown[KeyIndex(key)];
}

bool Input::GetKeyUp(KeyCode key) const {
    return keyUp[KeyIndex(key)];
}

} // namespace engine
