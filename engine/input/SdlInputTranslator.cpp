/*
 * Maps SDL events onto InputSystem's Inject calls, with positions turned into pixels from a
 * bottom-left origin. Handle sorts events by type; the left mouse button also plays a finger, so a
 * mouse can drive touch code. The fingers list gives SDL's finger ids small numbers that last from
 * landing to lift. That list and mouseTouchDown are kept between events and have to be dropped
 * together with InputSystem's touches.
 */
#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// SDL numbers buttons left 1, middle 2, right 3; the game reads left 0, right 1, middle 2.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

float FlipY(int y, int windowHeight) {
    // Row 0 (top) becomes windowHeight - 1, the bottom row becomes 0.
    return static_cast<float>(windowHeight - 1 - y);
}

// SDL gives finger positions as fractions with y pointing down. On a 1080 by 1920 screen (0.5,
// 0.25) becomes (540, 1440). The scale is the snapshot's screen size, so SetScreenSize has to be
// called before fingers are handled.
TouchPoint FingerPosition(const SDL_TouchFingerEvent& finger, const Input& input) {
    float x = std::clamp(finger.x, 0.0f, 1.0f);
    float y = std::clamp(finger.y, 0.0f, 1.0f);
    return {x * static_cast<float>(input.ScreenWidth()),
            (1.0f - y) * static_cast<float>(input.ScreenHeight())};
}

} // namespace

KeyCode SdlInputTranslator::TranslateKey(std::int32_t sdlKey) {
    // Letters and digits rely on both sides being in unbroken order: SDLK_c is SDLK_a + 2, so it
    // becomes KeyCode::A + 2, which is C. Reordering those KeyCode entries would break this.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
    }
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
    }
    switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

// Returns the number in use for this SDL finger. An unknown one gives -1 or, with allocate, takes
// the lowest free number: with 0 and 2 taken, the next is 1. The mouse's number is skipped while
// the mouse holds its touch, so a new finger cannot share it.
int SdlInputTranslator::FingerIdFor(std::int64_t sdlFinger, bool allocate) {
    for (const auto& [finger, id] : fingers) {
        if (finger == sdlFinger) return id;
    }
    if (!allocate) return -1;
    int id = 0;
    auto taken = [&](int candidate) {
        if (mouseTouchDown && candidate == MouseFingerId) return true;
        return std::any_of(fingers.begin(), fingers.end(),
                           [candidate](const auto& f) { return f.second == candidate; });
    };
    while (taken(id))
        ++id;
    fingers.emplace_back(sdlFinger, id);
    return id;
}

void SdlInputTranslator::ReleaseFinger(std::int64_t sdlFinger) {
    std::erase_if(fingers, [sdlFinger](const auto& f) { return f.first == sdlFinger; });
}

void SdlInputTranslator::InjectEditCommand(const SDL_Keysym& key, InputSystem& input) {
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    // KMOD_GUI is the Command key on a Mac, so its shortcuts work like those of Ctrl.
    const bool control = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (key.sym) {
    case SDLK_BACKSPACE:
        input.InjectEditKey(EditCommand::Backspace, shift);
        break;
    case SDLK_DELETE:
        input.InjectEditKey(EditCommand::Delete, shift);
        break;
    case SDLK_LEFT:
        input.InjectEditKey(EditCommand::Left, shift);
        break;
    case SDLK_RIGHT:
        input.InjectEditKey(EditCommand::Right, shift);
        break;
    case SDLK_HOME:
        input.InjectEditKey(EditCommand::Home, shift);
        break;
    case SDLK_END:
        input.InjectEditKey(EditCommand::End, shift);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        input.InjectEditKey(EditCommand::Submit, shift);
        break;
    case SDLK_ESCAPE:
        input.InjectEditKey(EditCommand::Cancel, shift);
        break;
    // Without the modifier a letter is plain typing and arrives as SDL_TEXTINPUT instead.
    case SDLK_a:
        if (control) input.InjectEditKey(EditCommand::SelectAll, shift);
        break;
    case SDLK_c:
        if (control) input.InjectEditKey(EditCommand::Copy, shift);
        break;
    case SDLK_x:
        if (control) input.InjectEditKey(EditCommand::Cut, shift);
        break;
    case SDLK_v:
        if (control) input.InjectEditKey(EditCommand::Paste, shift);
        break;
    default:
        break;
    }
}

bool SdlInputTranslator::Handle(const SDL_Event& event, InputSystem& input, int windowHeight) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL can make up mouse events from touches and marks them with this id; the finger events
        // already cover them, so using both would count one touch twice. The SDL_MOUSE_TOUCHID
        // test below does the same for touches made from the mouse.
        if (event.button.which == SDL_TOUCH_MOUSEID) return false;
        int button = MouseButtonIndex(event.button.button);
        if (button < 0) return false;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        float x = static_cast<float>(event.button.x);
        float y = FlipY(event.button.y, windowHeight);
        input.InjectMouseMove(x, y);
        input.InjectMouseButton(button, down);
        if (button == 0) {
            // mouseTouchDown pairs each landing with one lift: a release without a known press,
            // such as one that comes after a focus loss, injects no touch.
            if (down && !mouseTouchDown) {
                mouseTouchDown = true;
                input.InjectTouchDown(MouseFingerId, x, y);
            } else if (!down && mouseTouchDown) {
                mouseTouchDown = false;
                input.InjectTouchUp(MouseFingerId, x, y);
            }
        }
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        float x = static_cast<float>(event.motion.x);
        float y = FlipY(event.motion.y, windowHeight);
        input.InjectMouseMove(x, y);
        if (mouseTouchDown) input.InjectTouchMove(MouseFingerId, x, y);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        TouchPoint position = FingerPosition(event.tfinger, input.Snapshot());
        std::int64_t finger = event.tfinger.fingerId;
        if (event.type == SDL_FINGERDOWN) {
            input.InjectTouchDown(FingerIdFor(finger, true), position.x, position.y);
            return true;
        }
        // A focus loss empties the list, so a finger still on the screen is unknown here and stays
        // ignored until it lands again.
        int id = FingerIdFor(finger, false);
        if (id < 0) return false;
        if (event.type == SDL_FINGERMOTION) {
            input.InjectTouchMove(id, position.x, position.y);
        } else {
            input.InjectTouchUp(id, position.x, position.y);
            // Frees the number for the next finger. If that one lands in the same frame,
            // InputSystem sees the same id again and holds the landing back, so lift and landing
            // both show.
            ReleaseFinger(finger);
        }
        return true;
    }
    case SDL_TEXTINPUT:
        input.InjectText(event.text.text);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Sent before the repeat test, so a held arrow or Backspace keeps editing while the key
        // state ignores repeats.
        if (event.type == SDL_KEYDOWN) InjectEditCommand(event.key.keysym, input);
        if (event.key.repeat != 0) return true;
        KeyCode key = TranslateKey(event.key.keysym.sym);
        if (key == KeyCode::None) return false;
        input.InjectKey(key, event.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // No lift will come for what is held now; let go of it all rather than leave it stuck.
            input.CancelAll();
            // This state has to go along with the cancelled touches: a leftover mouseTouchDown
            // would keep the next press from injecting a landing.
            fingers.clear();
            mouseTouchDown = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace engine
