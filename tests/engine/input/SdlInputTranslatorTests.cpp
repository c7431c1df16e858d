/*
 * Builds SDL events by hand, passes them to SdlInputTranslator::Handle and checks the InputSystem
 * state that results. The Mouse, Finger and Key helpers fill in an event and return Handle's
 * answer, which tells whether the event was used. The translator remembers fingers and the mouse
 * drag between events, so the order of calls within a test matters, and BeginFrame separates the
 * phases as it does in the running engine. Positions go in with y growing downwards and come out
 * with y growing upwards.
 */
#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

class SdlInputTranslatorTest : public testing::Test {
protected:
    static constexpr int WindowHeight = 640;

    SdlInputTranslatorTest() {
        // Finger positions are scaled by this size, while mouse positions are flipped with
        // WindowHeight; keeping both at 640 lets the tests use one coordinate range.
        system.SetScreenSize(360, 640);
        system.BeginFrame(0.0f);
    }

    bool Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the fields written must belong to the member that matches the
        // type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return translator.Handle(e, system, WindowHeight);
    }
    // Takes x and y as fractions of the touch surface, as SDL reports them, not as pixels. The
    // default device differs from SDL_MOUSE_TOUCHID, so these count as real touches.
    bool Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return translator.Handle(e, system, WindowHeight);
    }
    bool Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return translator.Handle(e, system, WindowHeight);
    }
    const Input& In() const { return system.Snapshot(); }

    InputSystem system;
    SdlInputTranslator translator;
};

TEST_F(SdlInputTranslatorTest, MouseDragIsTouchZeroWithYFlipped) {
    EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).fingerId, 0);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Began);
    // Mouse rows are whole pixels numbered from 0, so the flip is 640 - 1 - 20 = 619.
    EXPECT_EQ(In().GetTouch(0).position, (TouchPoint{10, 619}));
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    EXPECT_TRUE(In().MousePresent());

    system.BeginFrame(0.1f);
    EXPECT_TRUE(Mouse(SDL_MOUSEMOTION, 30, 40));
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(In().GetTouch(0).position, (TouchPoint{30, 599}));
    // Moving down the window from 20 to 40 lowers the flipped y, hence -20.
    EXPECT_EQ(In().GetTouch(0).deltaPosition, (TouchPoint{20, -20}));
    EXPECT_EQ(In().MousePosition(), (TouchPoint{30, 599}));

    system.BeginFrame(0.2f);
    EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONUP, 30, 40));
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(In().GetMouseButtonUp(0));

    system.BeginFrame(0.3f);
    // The button is up by now, so motion may move the mouse but must not start a touch.
    Mouse(SDL_MOUSEMOTION, 50, 50);
    EXPECT_EQ(In().TouchCount(), 0) << "hovering makes no touch";
}

TEST_F(SdlInputTranslatorTest, OtherButtonsAreMouseOnly) {
    EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_MIDDLE));
    // Only the left button doubles as a touch; right and middle arrive as mouse buttons 1 and 2.
    EXPECT_EQ(In().TouchCount(), 0);
    EXPECT_TRUE(In().GetMouseButton(1));
    EXPECT_TRUE(In().GetMouseButton(2));
    EXPECT_FALSE(In().GetMouseButton(0));
}

TEST_F(SdlInputTranslatorTest, SynthesisedEventsAreSkipped) {
    // SDL can mirror a touch as mouse events and a mouse as finger events, marking them with these
    // special ids. Accepting the copies would count one contact twice.
    EXPECT_FALSE(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_EQ(In().TouchCount(), 0);
    EXPECT_FALSE(In().GetMouseButton(0));
}

TEST_F(SdlInputTranslatorTest, FingersScaleToTheScreenAndGetSmallIds) {
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f));
    ASSERT_EQ(In().TouchCount(), 2);
    EXPECT_EQ(In().GetTouch(0).fingerId, 0);
    // Fractions flip without the mouse's one-pixel step: 0.5 * 360 = 180 and (1 - 0.25) * 640 =
    // 480. SDL's ids 9001 and 42 become 0 and 1 in order of arrival.
    EXPECT_EQ(In().GetTouch(0).position, (TouchPoint{180, 480}));
    EXPECT_EQ(In().GetTouch(1).fingerId, 1);
    EXPECT_EQ(In().GetTouch(1).position, (TouchPoint{0, 0}));

    system.BeginFrame(0.1f);
    EXPECT_TRUE(Finger(SDL_FINGERMOTION, 42, 0.1f, 1.2f)); // a little outside: clamped to the screen
    EXPECT_TRUE(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    EXPECT_FALSE(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f)) << "unknown finger";
    // x is 0.1 * 360 = 36; y = 1.2 is clamped to 1, which flips to 0.
    EXPECT_EQ(In().GetTouch(1).position, (TouchPoint{36, 0}));

    system.BeginFrame(0.2f);
    // The lift of 9001 was in the frame before, so id 0 is free again. The new touch still comes
    // second in the list, because finger 42 is older: index and fingerId are separate things.
    Finger(SDL_FINGERDOWN, 5, 1.0f, 0.0f);
    ASSERT_EQ(In().TouchCount(), 2);
    EXPECT_EQ(In().GetTouch(1).fingerId, 0) << "the freed id is reused";
    EXPECT_EQ(In().GetTouch(1).position, (TouchPoint{360, 640}));
}

TEST_F(SdlInputTranslatorTest, KeysMapToOurCodes) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode ours;
    };
    // The back key shares Escape's code, so one check handles both. F13 has no code of its own and
    // gives None.
    for (const Case& c : {Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_AC_BACK, KeyCode::Escape},
                          Case{SDLK_RETURN, KeyCode::Return}, Case{SDLK_a, KeyCode::A},
                          Case{SDLK_z, KeyCode::Z}, Case{SDLK_7, KeyCode::Alpha7},
                          Case{SDLK_LEFT, KeyCode::LeftArrow}, Case{SDLK_F13, KeyCode::None}}) {
        EXPECT_EQ(SdlInputTranslator::TranslateKey(c.sdl), c.ours) << SDL_GetKeyName(c.sdl);
    }

    EXPECT_TRUE(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    EXPECT_TRUE(In().GetKeyDown(KeyCode::Escape));
    system.BeginFrame(0.1f);
    Key(SDL_KEYDOWN, SDLK_AC_BACK, 1);
    EXPECT_FALSE(In().GetKeyDown(KeyCode::Escape)) << "repeat";
    Key(SDL_KEYUP, SDLK_AC_BACK);
    EXPECT_TRUE(In().GetKeyUp(KeyCode::Escape));
    // A key that maps to None is reported as not handled.
    EXPECT_FALSE(Key(SDL_KEYDOWN, SDLK_F13));
}

TEST_F(SdlInputTranslatorTest, LosingFocusCancelsTheDrag) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    system.BeginFrame(0.1f);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The button release may go to another window, so losing focus has to end the drag itself.
    EXPECT_TRUE(translator.Handle(e, system, WindowHeight));
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Canceled);

    system.BeginFrame(0.2f);
    // No button-up was sent, yet this motion must not revive the touch: the translator has to
    // forget the drag as well as cancel it.
    Mouse(SDL_MOUSEMOTION, 30, 40);
    EXPECT_EQ(In().TouchCount(), 0);
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    EXPECT_EQ(In().TouchCount(), 1) << "a new press starts a new touch";
}

} // namespace
} // namespace engine::test
