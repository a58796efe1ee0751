#pragma once
// Input as the game reads it: keys pressed, released and held this frame, and touches with
// their phases. Sources (the window, the scripted player, tests) queue raw events at any
// time; the frame loop samples them once at the start of each frame, so every reader in a
// frame sees the same state. The device back button arrives as Escape. A touch that begins or
// ends in a frame takes no further event in that frame (the rest wait for the next one), so
// every touch shows its begin, its moves and its end, each in a frame of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class KeyCode : std::int16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Mouse0 = 323,
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    static bool GetKey(KeyCode key);      // held
    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    // Mouse buttons (0 primary, 1 secondary, 2 middle) also read as the keys Mouse0 + button.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector2 MousePosition();  // pixels, origin bottom left
    // The text typed this frame (UTF-8). Editing keys (Backspace, Return) arrive as keys only.
    static const std::string& InputString();

    // Event sources.
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    // A press and release that both count in the next frame.
    static void QueueKeyTap(KeyCode key);
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    // The window's mouse. While the setting "input.mouse_as_touch" is on (the default), the
    // primary button is also finger 0, so swipes work on the desktop: its press begins the
    // touch, moves while it is held move it, its release ends it.
    static void QueueMouse(int button, bool down, Vector2 position);
    static void QueueMouseMove(Vector2 position);
    // Text from the keyboard, as the window's text events give it.
    static void QueueText(const std::string& text);

    // Frame loop only.
    static void Sample();
    static void Reset();
};

}  // namespace engine
