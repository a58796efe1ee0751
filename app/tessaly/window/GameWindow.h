#pragma once
// GameWindow: the desktop window the game plays in, with SDL's video, text and image
// libraries set up for its life. It opens at the phone screen of the settings ("screen.width"
// and "screen.height"), scaled down to fit the desktop, and can be resized: its drawable size
// is the screen size the game sees. Closing it asks the game to quit.

#include <limits>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "app/tessaly/window/SdlHandles.h"
#include "app/tessaly/window/WindowInput.h"

namespace tessaly::window {

class GameWindow {
public:
    // The window, or null with the reason in `error` (no display, SDL failures).
    static std::unique_ptr<GameWindow> Open(std::string* error = nullptr);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Renderer* Renderer() const { return _renderer.get(); }

    // Hands the events waiting since the last call to the game's input and keeps the screen
    // size in step with the window; follows the target frame rate with vsync (on at -1).
    void PumpEvents(int targetFrameRate);

private:
    GameWindow() = default;
    bool Create(std::string* error);
    void SyncSize();

    bool _sdl = false;
    bool _ttf = false;
    bool _image = false;
    WindowHandle _window;
    RendererHandle _renderer;
    WindowInput _input;
    int _vsyncFor = std::numeric_limits<int>::min();  // the target frame rate vsync was last set for
};

}  // namespace tessaly::window
