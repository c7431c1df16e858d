/*
 * Turns raw touch, key, mouse and text events into the per-frame snapshot that the game reads.
 * Touch events go through Inject, which hands them to Apply or, when a finger's change cannot be
 * shown yet, parks them in deferred; BeginFrame clears the one-frame state and replays that queue.
 * Keys, mouse buttons and text skip the queue and write to the snapshot directly. BeginFrame has
 * to come before the frame's injections, since it wipes the per-frame flags.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

InputSystem* currentSystem = nullptr;

bool IsFinite(float x, float y) {
    return std::isfinite(x) && std::isfinite(y);
}

bool HasEnded(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
    if (currentSystem == this) currentSystem = nullptr;
}

void InputSystem::MakeCurrent() {
    currentSystem = this;
}

InputSystem* InputSystem::Current() {
    return currentSystem;
}

void InputSystem::BeginFrame(float timeSeconds) {
    // The time is stored first because the replay of held events stamps landings and lifts with
    // it.
    input.frameTime = timeSeconds;
    BeginFrame();
}

void InputSystem::BeginFrame() {
    auto& touches = input.touches;
    // Start times go first, while the ended touches that name them are still in the list.
    for (const Touch& touch : touches) {
        if (HasEnded(touch.phase)) beganTimes.erase(touch.fingerId);
    }
    std::erase_if(touches, [](const Touch& touch) { return HasEnded(touch.phase); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    input.keyDown.fill(false);
    input.keyUp.fill(false);
    input.inputString.clear();
    input.editKeys.clear();
    input.mouseDown.fill(false);
    input.mouseUp.fill(false);

    // Swapped out because Inject reads and appends to deferred; left in place, each event would
    // find itself waiting and never be applied. Down, up, down, up of one finger within one frame
    // plays out over four frames: Began, Ended, Began, Ended.
    std::vector<RawEvent> held;
    held.swap(deferred);
    for (const RawEvent& event : held)
        Inject(event);
}

void InputSystem::InjectTouchDown(int fingerId, float x, float y) {
    if (!IsFinite(x, y)) {
        Log::Warning("Input: touch " + std::to_string(fingerId) +
                     " went down at a non-finite position; ignored");
        return;
    }
    Inject({Kind::Down, fingerId, x, y});
}

void InputSystem::InjectTouchMove(int fingerId, float x, float y) {
    if (!IsFinite(x, y)) {
        Log::Warning("Input: touch " + std::to_string(fingerId) + " moved to a non-finite position; ignored");
        return;
    }
    Inject({Kind::Move, fingerId, x, y});
}

void InputSystem::InjectTouchUp(int fingerId, float x, float y) {
    if (!IsFinite(x, y)) {
        // Dropping the lift would leave a finger stuck down; lift it where it last was instead.
        Log::Warning("Input: touch " + std::to_string(fingerId) +
                     " lifted at a non-finite position; lifted at its last position");
    }
    // The bad position is passed on as it is; ApplyEnd tests it again and then leaves the touch
    // where it was.
    Inject({Kind::Up, fingerId, x, y});
}

void InputSystem::InjectTouchCancel(int fingerId) {
    Inject({Kind::Cancel, fingerId, 0.0f, 0.0f});
}

void InputSystem::Inject(const RawEvent& event) {
    // Once one event of a finger waits for the next frame, later ones of that finger wait behind it.
    for (const RawEvent& waiting : deferred) {
        if (waiting.fingerId == event.fingerId) {
            deferred.push_back(event);
            return;
        }
    }
    if (!Apply(event)) deferred.push_back(event);
}

Touch* InputSystem::Find(int fingerId) {
    for (Touch& touch : input.touches) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

bool InputSystem::IsActive(const Touch& touch) const {
    return !HasEnded(touch.phase);
}

// Returns false when the event has to wait for the next frame, and true when it is used up, which
// includes being ignored.
bool InputSystem::Apply(const RawEvent& event) {
    switch (event.kind) {
    case Kind::Down:
        return ApplyDown(event);
    case Kind::Move: {
        if (ignoredFingers.contains(event.fingerId)) return true;
        Touch* touch = Find(event.fingerId);
        if (!touch || !IsActive(*touch)) return true;
        // Deltas add up over the frame: moves from x 10 to 14 and then to 20 leave a delta of 10.
        // A finger that landed this frame stays Began, so a move does not hide the landing.
        touch->deltaPosition.x += event.x - touch->position.x;
        touch->deltaPosition.y += event.y - touch->position.y;
        touch->position = {event.x, event.y};
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
        if (hasPrimary && primaryFinger == event.fingerId && simulateMouse)
            input.mousePosition = touch->position;
        return true;
    }
    case Kind::Up:
    case Kind::Cancel:
        return ApplyEnd(event);
    }
    return true;
}

bool InputSystem::ApplyDown(const RawEvent& event) {
    if (Touch* existing = Find(event.fingerId)) {
        // Lifted earlier in this frame: the new landing shows up next frame so both are seen.
        if (!IsActive(*existing)) return false;
        return Apply({Kind::Move, event.fingerId, event.x, event.y});
    }
    ignoredFingers.erase(event.fingerId);
    auto& touches = input.touches;
    if (!input.multiTouchEnabled && !touches.empty()) {
        // With multi-touch off, a finger landing beside a live one is ignored until it lifts, even
        // if the live one goes away first. When only ended touches remain, the landing waits for
        // the next frame, when they are gone.
        bool anyActive = std::any_of(touches.begin(), touches.end(),
                                     [this](const Touch& touch) { return IsActive(touch); });
        if (anyActive) {
            ignoredFingers.insert(event.fingerId);
            return true;
        }
        return false;
    }

    Touch touch;
    touch.fingerId = event.fingerId;
    touch.position = {event.x, event.y};
    touch.phase = TouchPhase::Began;
    float time = input.frameTime;
    // Centimetres to pixels: at 160 dots per inch, 0.5 / 2.54 * 160 is about 31 pixels. A landing
    // at 1.30 s within that distance of a tap that lifted at 1.10 s raises the count, as 0.20 s is
    // under the 0.3 s limit.
    float multiTapPixels = MultiTapCentimetres / 2.54f * input.Dpi();
    if (lastTap.count > 0 && time - lastTap.time <= MultiTapSeconds &&
        Distance(lastTap.position, touch.position) <= multiTapPixels) {
        touch.tapCount = lastTap.count + 1;
    }
    touches.push_back(touch);
    beganTimes[event.fingerId] = time;

    // Only a landing picks the primary finger; when it lifts, fingers already down do not take
    // over.
    if (!hasPrimary && simulateMouse) {
        hasPrimary = true;
        primaryFinger = event.fingerId;
        input.mousePosition = touch.position;
        PressButton(0, true);
    }
    return true;
}

bool InputSystem::ApplyEnd(const RawEvent& event) {
    if (ignoredFingers.erase(event.fingerId) > 0) return true;
    Touch* touch = Find(event.fingerId);
    if (!touch || !IsActive(*touch)) return true;
    // Keep the landing visible for one frame; the lift follows in the next.
    if (touch->phase == TouchPhase::Began) return false;

    if (event.kind == Kind::Up) {
        if (IsFinite(event.x, event.y)) {
            touch->deltaPosition.x += event.x - touch->position.x;
            touch->deltaPosition.y += event.y - touch->position.y;
            touch->position = {event.x, event.y};
        }
        touch->phase = TouchPhase::Ended;
        auto began = beganTimes.find(event.fingerId);
        // Both are frame times, so a press is measured from the frame that showed the landing. One
        // longer than MultiTapSeconds ends the run of taps.
        float pressed = began != beganTimes.end() ? input.frameTime - began->second : 0.0f;
        if (pressed <= MultiTapSeconds) {
            lastTap = {touch->position, input.frameTime, touch->tapCount};
        } else {
            lastTap.count = 0;
        }
        // simulateMouse is not asked here, so button 0 is still released when simulation was
        // switched off mid-touch.
        if (hasPrimary && primaryFinger == event.fingerId) {
            hasPrimary = false;
            input.mousePosition = touch->position;
            PressButton(0, false);
        }
    } else {
        CancelTouch(*touch);
    }
    return true;
}

// Unlike ApplyEnd, this does not wait for a Began touch to be seen, so CancelAll and
// SetMultiTouchEnabled take effect at once. The touch stays in the list as Canceled until
// BeginFrame drops it.
void InputSystem::CancelTouch(Touch& touch) {
    touch.phase = TouchPhase::Canceled;
    lastTap.count = 0;
    if (hasPrimary && primaryFinger == touch.fingerId) {
        hasPrimary = false;
        PressButton(0, false);
    }
}

// Flags change only when the held state does, so a press that arrives both from the mouse and from
// its simulating touch sets mouseDown once. The index is not checked here; InjectMouseButton does
// that for outside callers.
void InputSystem::PressButton(int button, bool down) {
    auto index = static_cast<std::size_t>(button);
    if (down && !input.mouseHeld[index]) {
        input.mouseHeld[index] = true;
        input.mouseDown[index] = true;
    } else if (!down && input.mouseHeld[index]) {
        input.mouseHeld[index] = false;
        input.mouseUp[index] = true;
    }
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    std::size_t index = Input::KeyIndex(key);
    // Index 0 is refused, which is why CancelAll starts its key loop at 1.
    if (index == 0) return;
    if (down && !input.keyHeld[index]) {
        input.keyHeld[index] = true;
        input.keyDown[index] = true;
    } else if (!down && input.keyHeld[index]) {
        input.keyHeld[index] = false;
        input.keyUp[index] = true;
    }
}

void InputSystem::InjectText(const std::string& utf8) { input.inputString += utf8; }

void InputSystem::InjectEditKey(EditCommand command, bool shift) { input.editKeys.push_back({command, shift}); }

void InputSystem::InjectMouseMove(float x, float y) {
    if (!IsFinite(x, y)) {
        Log::Warning("Input: mouse moved to a non-finite position; ignored");
        return;
    }
    input.mousePresent = true;
    input.mousePosition = {x, y};
}

void InputSystem::InjectMouseButton(int button, bool down) {
    if (button < 0 || button >= Input::MouseButtonCount) return;
    input.mousePresent = true;
    PressButton(button, down);
}

void InputSystem::CancelAll() {
    // Without this a held landing would replay next frame and bring back a finger that was just
    // cancelled.
    deferred.clear();
    ignoredFingers.clear();
    for (Touch& touch : input.touches) {
        if (IsActive(touch)) CancelTouch(touch);
    }
    for (std::size_t key = 1; key < KeyCodeCount; ++key) {
        if (input.keyHeld[key]) InjectKey(static_cast<KeyCode>(key), false);
    }
    for (int button = 0; button < Input::MouseButtonCount; ++button)
        PressButton(button, false);
}

void InputSystem::SetScreenSize(int width, int height) {
    input.screenWidth = std::max(0, width);
    input.screenHeight = std::max(0, height);
}

void InputSystem::SetDpi(float dpi) {
    input.dpi = std::isfinite(dpi) && dpi > 0.0f ? dpi : 0.0f;
}

void InputSystem::SetMultiTouchEnabled(bool enabled) {
    input.multiTouchEnabled = enabled;
    if (enabled) return;
    bool keptOne = false;
    for (Touch& touch : input.touches) {
        if (!IsActive(touch)) continue;
        // New touches are appended, so the first active one is the oldest.
        if (!keptOne) {
            keptOne = true;
            continue;
        }
        CancelTouch(touch);
        // The finger is still physically down: its later moves and lift must not revive it.
        ignoredFingers.insert(touch.fingerId);
    }
}

} // namespace engine
