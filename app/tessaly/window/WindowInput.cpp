/*
 * Turns SDL events into calls on engine::Input's queue. Queue picks the path by event type: keys
 * and buttons go through the two lookup functions, mouse points are scaled and flipped with the
 * size SetOutput stored, and finger events go on to QueueTouch. The finger map is the state that
 * outlives an event: it ties SDL's id to a small one from touch down to touch up. Positions are
 * converted as they are queued, so SetOutput must have run with the current size by then.
 */
#include "app/tessaly/window/WindowInput.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace tessaly::window {
namespace {

// A key without a case comes back as None, which Queue drops, so a new game key needs a case here
// first.
engine::KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return engine::KeyCode::UpArrow;
        case SDLK_DOWN: return engine::KeyCode::DownArrow;
        case SDLK_LEFT: return engine::KeyCode::LeftArrow;
        case SDLK_RIGHT: return engine::KeyCode::RightArrow;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return engine::KeyCode::Escape;
        case SDLK_BACKSPACE: return engine::KeyCode::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return engine::KeyCode::Return;
        default: return engine::KeyCode::None;
    }
}

// SDL's buttons (left 1, middle 2, right 3) as the engine's (primary 0, secondary 1, middle 2).
int ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // Further buttons, such as side buttons, have no engine index; Queue tests for the
        // negative value.
        default: return -1;
    }
}

}  // namespace

void WindowInput::SetOutput(int width, int height, float pixelsPerPoint) {
    _width = width;
    _height = height;
    _pixelsPerPoint = pixelsPerPoint;
}

void WindowInput::Queue(const SDL_Event& event) {
    // The scaling comes before the flip because the stored height is in pixels: at height 100 and
    // scale 2, a mouse y of 10 becomes 100 - 20 = 80.
    auto at = [this](int x, int y) {
        return engine::Vector2(static_cast<float>(x) * _pixelsPerPoint,
                               static_cast<float>(_height) - static_cast<float>(y) * _pixelsPerPoint);
    };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            engine::KeyCode key = KeyOf(event.key.keysym.sym);
            // SDL sends more key-down events while a key is held; queuing those would turn one
            // long press into many.
            if (key == engine::KeyCode::None || event.key.repeat != 0) {
                return;
            }
            event.type == SDL_KEYDOWN ? engine::Input::QueueKeyDown(key) : engine::Input::QueueKeyUp(key);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = ButtonOf(event.button.button);
            if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) {
                return;
            }
            engine::Input::QueueMouse(button, event.type == SDL_MOUSEBUTTONDOWN, at(event.button.x, event.button.y));
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                engine::Input::QueueMouseMove(at(event.motion.x, event.motion.y));
            }
            return;
        case SDL_TEXTINPUT: engine::Input::QueueText(event.text.text); return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: QueueTouch(event.tfinger); return;
        default: return;
    }
}

void WindowInput::QueueTouch(const SDL_TouchFingerEvent& finger) {
    engine::TouchPhase phase = finger.type == SDL_FINGERDOWN ? engine::TouchPhase::Began
                               : finger.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                             : engine::TouchPhase::Moved;
    bool begins = phase == engine::TouchPhase::Began;
    // This has to precede FingerId, which would hand an unknown finger a new id.
    if (!begins && !_fingers.contains(finger.fingerId)) {
        return;  // went down before the window saw it
    }
    int id = FingerId(finger.fingerId);
    // Finger coordinates run from 0 to 1, so they take the output size and not the point scale.
    engine::Vector2 position(finger.x * static_cast<float>(_width), (1.0f - finger.y) * static_cast<float>(_height));
    engine::Input::QueueTouch(id, phase, position);
    // The id is freed only after the end is queued, so that event still carries it.
    if (phase == engine::TouchPhase::Ended) {
        _fingers.erase(finger.fingerId);
    }
}

// The lowest id no finger holds, as phones number their touches.
int WindowInput::FingerId(SDL_FingerID finger) {
    auto found = _fingers.find(finger);
    if (found != _fingers.end()) {
        return found->second;
    }
    int id = 0;
    // The map is keyed by SDL's id, so the small ids are searched by value: with 0 and 2 held, the
    // next finger gets 1.
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& held) { return held.second == id; })) {
        ++id;
    }
    _fingers[finger] = id;
    return id;
}

}  // namespace tessaly::window
