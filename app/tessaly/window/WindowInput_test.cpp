/*
 * Feeds hand-made SDL events to a WindowInput and checks what engine::Input then reports. The
 * builder functions fill in only the fields that the translation reads, and Send queues a batch
 * and advances the engine once. Events in one Send therefore share a frame, while a change that
 * must be seen over time needs a Send of its own.
 */
#include "app/tessaly/window/WindowInput.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace tessaly::window {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// The default `which` stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID makes the event one
// that SDL derived from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose members all begin with the type, so this writes the same storage
    // again; QueueTouch reads it through this member.
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class WindowInputTest : public testsupport::EngineTest {
protected:
    // The output is 200 by 100 pixels at 2 pixels per point, so mouse coordinates span 100 by 50
    // points.
    WindowInputTest() { input.SetOutput(200, 100, 2.0f); }

    void Send(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) {
            input.Queue(e);
        }
        Step();
    }

    WindowInput input;
};

TEST_F(WindowInputTest, ArrowsAndEscapeAreTheGamesKeysAndRepeatsAreNotPresses) {
    // KeyOf has no case for the Q key, so its press must not arrive even though the engine has a
    // code for it.
    Send({Key(SDL_KEYDOWN, SDLK_LEFT), Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_q)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Q));

    // The repeated Left is dropped, which leaves the key held but not newly pressed.
    Send({Key(SDL_KEYDOWN, SDLK_LEFT, 1), Key(SDL_KEYUP, SDLK_ESCAPE)});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    // Escape was released in the batch before, so the back key counts as a fresh press of it.
    Send({Key(SDL_KEYDOWN, SDLK_AC_BACK)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(WindowInputTest, TypedTextAndItsEditingKeysReachTheInputFields) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "a\u00e9");
    Send({typed, Key(SDL_KEYDOWN, SDLK_BACKSPACE), Key(SDL_KEYDOWN, SDLK_RETURN)});
    // Backspace travels as a key and leaves the frame's typed text whole; applying it is left to
    // the reader of both.
    EXPECT_EQ(Input::InputString(), "a\u00e9");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
}

TEST_F(WindowInputTest, AMouseDragIsASwipeOfFingerZeroInScreenPixelsFromTheBottom) {
    engine::Settings::Set("input.mouse_as_touch", true);
    Send({Button(SDL_MOUSEBUTTONDOWN, 10, 10)});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Points to pixels at 2 per point, y turned up: (10, 10) is (20, 100 - 20).
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 80));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Send({Motion(40, 10)});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From x 10 to x 40 is 30 points, or 60 pixels; y did not change.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(60, 0));

    Send({Button(SDL_MOUSEBUTTONUP, 40, 10)});
    // A touch is still counted in the frame in which it ends.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(WindowInputTest, TouchesKeepSmallIdsAndTheMouseSdlMakesOfThemIsDropped) {
    Send({Finger(SDL_FINGERDOWN, 901, 0.5f, 0.25f), Button(SDL_MOUSEBUTTONDOWN, 50, 25, SDL_TOUCH_MOUSEID)});
    Send({Finger(SDL_FINGERDOWN, 477, 0.1f, 0.1f)});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Half of 200 is 100, and (1 - 0.25) * 100 is 75.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 75));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));

    Send({Finger(SDL_FINGERUP, 901, 0.5f, 0.25f)});
    // This goes in a later frame than the lift, so the ended touch is no longer counted.
    Send({Finger(SDL_FINGERDOWN, 333, 0.9f, 0.9f)});
    // The first finger's id is free again; the second finger still holds 1.
    ASSERT_EQ(Input::TouchCount(), 2);
    for (int i = 0; i < Input::TouchCount(); ++i) {
        engine::Touch t = Input::GetTouch(i);
        // The check does not rely on the order of the touches: the one that just began must have
        // id 0, the other id 1.
        EXPECT_EQ(t.phase == TouchPhase::Began ? 0 : 1, t.fingerId);
    }
}

TEST_F(WindowInputTest, AFingerThatWentDownBeforeTheWindowSawItIsIgnored) {
    // Neither event has an entry in the finger map, so both are dropped before they reach the
    // engine.
    Send({Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace tessaly::window
