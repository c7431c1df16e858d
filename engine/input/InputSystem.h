#pragma once
// Owns the frame snapshot (Input) and builds it from injected events. Real devices (through
// SdlInputTranslator), tests and the autoplay bot all go through the same Inject calls, so the game
// cannot tell them apart.
//
// A frame is: BeginFrame(time), then any number of Inject calls, then readers look at Snapshot().
// No phase is ever lost: a touch that goes down and up within one frame is reported Began in that
// frame and Ended in the next; a finger id that lifts and lands again within one frame lands in the
// next frame. Main thread only.

#include "engine/input/Input.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class InputSystem {
public:
    /// Longest press, and longest pause after it, that still counts towards Touch::tapCount (seconds).
    static constexpr float MultiTapSeconds = 0.3f;
    /// Farthest a following tap may land from the previous one to raise tapCount (centimetres).
    static constexpr float MultiTapCentimetres = 0.5f;

    /// No touches, multi-touch on, touches simulate the mouse; not current until MakeCurrent.
    InputSystem();
    /// Stops being current if it was.
    ~InputSystem();
    /// Not copyable: Input::Current() refers to the system by address.
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// Makes Input::Current() and InputSystem::Current() read this system until another one is made
    /// current or this one is destroyed.
    void MakeCurrent();
    /// The current system, or nullptr.
    static InputSystem* Current();

    /// This frame's snapshot; the reference lives as long as the system.
    const Input& Snapshot() const { return input; }

    /// Starts a frame at `timeSeconds` (any monotonic clock): drops touches that ended last frame,
    /// turns the others Stationary, clears the per-frame key and button flags, then applies the
    /// events held back from the previous frame.
    void BeginFrame(float timeSeconds);
    /// Same, keeping the previous frame's time.
    void BeginFrame();

    /// Finger `fingerId` lands at (x, y) pixels, bottom-left origin. A down for a finger that is
    /// already down counts as a move. Non-finite positions are dropped with a warning.
    void InjectTouchDown(int fingerId, float x, float y);
    /// Finger moves to (x, y); unknown fingers are ignored.
    void InjectTouchMove(int fingerId, float x, float y);
    /// Finger lifts at (x, y); unknown fingers are ignored.
    void InjectTouchUp(int fingerId, float x, float y);
    /// Finger is taken away by the system (focus lost); reported as Canceled where it last was.
    void InjectTouchCancel(int fingerId);
    /// Key goes down or up; a down while held (key repeat) is ignored.
    void InjectKey(KeyCode key, bool down);
    /// Text typed (UTF-8), appended to this frame's InputString.
    void InjectText(const std::string& utf8);
    /// An editing command (arrow, deletion, clipboard shortcut), appended to this frame's EditKeys.
    void InjectEditKey(EditCommand command, bool shift = false);
    /// Mouse pointer moves to (x, y) pixels, bottom-left origin.
    void InjectMouseMove(float x, float y);
    /// Mouse button (0 left, 1 right, 2 middle) goes down or up; others are ignored.
    void InjectMouseButton(int button, bool down);
    /// Cancels every touch and releases every key and button, e.g. when the window loses focus.
    void CancelAll();

    /// Screen size in pixels; used for finger coordinates and gesture scaling.
    void SetScreenSize(int width, int height);
    /// Screen density in dots per inch; 0 or less means unknown (Input::Dpi() then reads 160).
    void SetDpi(float dpi);
    /// Turning it off while several fingers are down cancels all but the oldest one.
    void SetMultiTouchEnabled(bool enabled);
    /// Whether more than one touch is tracked.
    bool MultiTouchEnabled() const { return input.multiTouchEnabled; }
    /// When on (the default) the first touch also drives mouse button 0 and MousePosition(), so code
    /// that reads the mouse works on a phone.
    void SetSimulateMouseWithTouches(bool enabled) { simulateMouse = enabled; }
    /// Whether the first touch drives the mouse.
    bool SimulateMouseWithTouches() const { return simulateMouse; }

private:
    enum class Kind { Down, Move, Up, Cancel };
    struct RawEvent {
        Kind kind;
        int fingerId;
        float x;
        float y;
    };
    struct LastTap {
        TouchPoint position;
        float time = 0.0f;
        int count = 0;
    };

    void Inject(const RawEvent& event);
    bool Apply(const RawEvent& event);
    bool ApplyDown(const RawEvent& event);
    bool ApplyEnd(const RawEvent& event);
    Touch* Find(int fingerId);
    bool IsActive(const Touch& touch) const;
    void PressButton(int button, bool down);
    void CancelTouch(Touch& touch);

    Input input;
    std::vector<RawEvent> deferred;
    std::unordered_set<int> ignoredFingers;
    std::unordered_map<int, float> beganTimes;
    LastTap lastTap;
    bool simulateMouse = true;
    int primaryFinger = -1;
    bool hasPrimary = false;
};

} // namespace engine
