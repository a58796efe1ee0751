#pragma once
// WindowInput: the window's events as the game's input. Arrow keys and Escape (and the
// back key some keyboards have) are keys; typed text, Backspace and Return go to the UI's
// input fields; the mouse goes to the engine as a mouse, which
// also takes the primary button as finger 0 so a drag swipes and a click is a pointer press
// and release; real touches are touches. Positions become screen pixels with the origin at
// the bottom left. Touches that SDL also reports as a mouse are taken once, as touches.

#include <cstdint>
#include <map>

#include <SDL2/SDL.h>

namespace tessaly::window {

class WindowInput {
public:
    // `pixelsPerPoint` scales window coordinates (mouse) to output pixels on high-density
    // screens; `width` and `height` are the output's pixels (touches come normalised).
    void SetOutput(int width, int height, float pixelsPerPoint);
    // Queues what the event means to the game; other events are ignored.
    void Queue(const SDL_Event& event);

private:
    void QueueTouch(const SDL_TouchFingerEvent& finger);
    int FingerId(SDL_FingerID finger);

    int _width = 1;
    int _height = 1;
    float _pixelsPerPoint = 1.0f;
    std::map<SDL_FingerID, int> _fingers;  // SDL's ids to the game's small ones
};

}  // namespace tessaly::window
