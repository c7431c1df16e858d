#pragma once
// One frame's view of the player's input. It changes only inside InputSystem (BeginFrame and the
// Inject calls), so everything that reads it during a frame sees the same touches and keys.

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

/// A text-editing command from the keyboard (key repeat included), in the order typed.
enum class EditCommand {
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    SelectAll,
    Copy,
    Cut,
    Paste,
    Submit,
    Cancel
};

struct EditKey {
    EditCommand command;
    /// Shift was held: caret moves extend the selection.
    bool shift = false;
};

class Input {
public:
    /// Screen density assumed when the platform does not report one (dots per inch).
    static constexpr float DefaultDpi = 160.0f;
    /// Buttons tracked: 0 left, 1 right, 2 middle.
    static constexpr int MouseButtonCount = 3;

    /// The snapshot of the current InputSystem, or an empty one when none is current. The reference
    /// stays valid for the life of that system.
    static const Input& Current();

    /// Touches of this frame in the order they began; Ended/Canceled ones vanish at the next frame.
    const std::vector<Touch>& Touches() const { return touches; }
    /// Number of entries of Touches().
    int TouchCount() const { return static_cast<int>(touches.size()); }
    /// Touch `index` (0 .. TouchCount()-1) of this frame; throws std::out_of_range outside that.
    const Touch& GetTouch(int index) const;

    /// Pointer position in pixels (bottom-left origin): the mouse, or the first touch when touches
    /// simulate the mouse.
    TouchPoint MousePosition() const { return mousePosition; }
    /// True once a real mouse has sent an event (not set by simulation from touches).
    bool MousePresent() const { return mousePresent; }
    /// Held this frame; `button` 0 left, 1 right, 2 middle, anything else reads false.
    bool GetMouseButton(int button) const;
    /// Pressed during this frame.
    bool GetMouseButtonDown(int button) const;
    /// Released during this frame.
    bool GetMouseButtonUp(int button) const;

    /// Held this frame. A key pressed and released within one frame reads Down and Up but not held.
    bool GetKey(KeyCode key) const;
    /// Pressed during this frame (key repeat does not count).
    bool GetKeyDown(KeyCode key) const;
    /// Released during this frame.
    bool GetKeyUp(KeyCode key) const;

    /// Text typed this frame (UTF-8, already composed by the platform's input method).
    const std::string& InputString() const { return inputString; }
    /// Editing commands typed this frame, in order.
    const std::vector<EditKey>& EditKeys() const { return editKeys; }

    /// When false only one touch is tracked at a time; further fingers are ignored until it lifts.
    bool MultiTouchEnabled() const { return multiTouchEnabled; }

    /// Screen width in pixels; 0 until the platform reports it.
    int ScreenWidth() const { return screenWidth; }
    /// Screen height in pixels; 0 until the platform reports it.
    int ScreenHeight() const { return screenHeight; }
    /// Screen density in dots per inch; DefaultDpi when unknown.
    float Dpi() const { return dpi > 0.0f ? dpi : DefaultDpi; }

    /// Time in seconds given to the last BeginFrame; gesture recognition runs on it.
    float FrameTime() const { return frameTime; }

private:
    friend class InputSystem;
    static std::size_t KeyIndex(KeyCode key);

    std::vector<Touch> touches;
    std::string inputString;
    std::vector<EditKey> editKeys;
    TouchPoint mousePosition;
    bool mousePresent = false;
    std::array<bool, MouseButtonCount> mouseHeld{};
    std::array<bool, MouseButtonCount> mouseDown{};
    std::array<bool, MouseButtonCount> mouseUp{};
    std::array<bool, KeyCodeCount> keyHeld{};
    std::array<bool, KeyCodeCount> keyDown{};
    std::array<bool, KeyCodeCount> keyUp{};
    bool multiTouchEnabled = true;
    int screenWidth = 0;
    int screenHeight = 0;
    float dpi = 0.0f;
    float frameTime = 0.0f;
};

} // namespace engine
