/*
 * Opens the SDL window the game is drawn in and keeps the engine informed of its size and events.
 * Open works through Create, which starts SDL, SDL_ttf and SDL_image before making the window and
 * its renderer, noting each library as it comes up so that the destructor shuts down only what was
 * started. From then on PumpEvents drains the event queue on each call, sending quits to the
 * application, size changes to SyncSize and the rest to the input.
 */
#include "app/tessaly/window/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>  // move

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/Application.h"  // Quit
#include "engine/core/Log.h"
#include "engine/core/Platform.h"  // Screen
#include "engine/core/Settings.h"

namespace tessaly::window {
namespace {

constexpr const char* kTitle = "Tessaly";
// Of the desktop's usable height, so the title bar and a panel stay in view.
constexpr float kDesktopShare = 0.9f;

// The settings' phone screen, scaled down to fit the desktop and never up.
SDL_Point InitialSize() {
    // At least 1, since both sizes are divisors below.
    int width = std::max(1, engine::Settings::GetInt("screen.width", 1080));
    int height = std::max(1, engine::Settings::GetInt("screen.height", 1920));
    SDL_Rect usable{0, 0, width, height};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return {width, height};
    }
    // The tighter side decides for both, which keeps the proportions: 1080 by 1920 on a usable
    // 1600 by 960 scales by 0.9 * 960 / 1920 = 0.45, giving 486 by 864.
    float scale = std::min({1.0f, kDesktopShare * static_cast<float>(usable.w) / static_cast<float>(width),
                            kDesktopShare * static_cast<float>(usable.h) / static_cast<float>(height)});
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)))};
}

// Says why the window could not be made, for callers that asked.
bool Fail(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return false;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(std::string* error) {
    std::unique_ptr<GameWindow> window(new GameWindow());
    // After a failure the half-made window is destroyed on return, and its destructor undoes the
    // steps that had succeeded.
    if (!window->Create(error)) {
        return nullptr;
    }
    return window;
}

bool GameWindow::Create(std::string* error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Fail(error, std::string("no display to open a window on (") + SDL_GetError() + ")");
    }
    _sdl = true;
    // With no display SDL falls back to drawing off screen, where nobody would see the game;
    // only when asked for by name (SDL_VIDEODRIVER) is that what the user wants.
    std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        return Fail(error,
                    "no display to open a window on (set DISPLAY, or SDL_VIDEODRIVER=offscreen to draw off screen)");
    }
    if (TTF_Init() != 0) {
        return Fail(error, std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    }
    _ttf = true;
    // IMG_Init returns the formats it could load. PNG is required; a missing JPG loader does not
    // stop the window.
    _image = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
    if (!_image) {
        return Fail(error, std::string("cannot start SDL2_image: ") + IMG_GetError());
    }
    SDL_Point size = InitialSize();
    _window.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window) {
        return Fail(error, std::string("cannot open a window: ") + SDL_GetError());
    }
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!_renderer) {
        // Logged before the second attempt, while SDL_GetError still tells why the first one
        // failed.
        engine::Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software",
                          "Window");
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!_renderer) {
        return Fail(error, std::string("cannot draw in the window: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer.get(), &info);
    engine::Log::Info("video " + driver + ", drawing with " + (info.name != nullptr ? info.name : "?"), "Window");
    // Needs both window and renderer, and gives the engine the real size before Open returns,
    // without waiting for a resize event.
    SyncSize();
    return true;
}

GameWindow::~GameWindow() {
    // Reset by hand, renderer before window: left to the members' own destruction, both would go
    // only after SDL_Quit below.
    _renderer.reset();
    _window.reset();
    if (_image) {
        IMG_Quit();
    }
    if (_ttf) {
        TTF_Quit();
    }
    if (_sdl) {
        SDL_Quit();
    }
}

void GameWindow::SyncSize() {
    int width = 0;
    int height = 0;
    int points = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    SDL_GetWindowSize(_window.get(), &points, nullptr);
    width = std::max(1, width);
    height = std::max(1, height);
    engine::Screen::SetSize(width, height);
    // On a high-density display the renderer has more pixels than the window has points; 2160
    // pixels over 1080 points gives the input a factor of 2. A reported width of 0 falls back to 1
    // instead of dividing by it.
    _input.SetOutput(width, height, points > 0 ? static_cast<float>(width) / static_cast<float>(points) : 1.0f);
}

void GameWindow::PumpEvents(int targetFrameRate) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            engine::Application::Quit();
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SyncSize();
        } else {
            _input.Queue(event);
        }
    }
    // Touches the renderer only when the target changes. Vsync goes on just when there is no
    // positive target, the case in which FramePacer does not sleep, so the two do not both hold
    // back a frame.
    if (targetFrameRate != _vsyncFor) {
        _vsyncFor = targetFrameRate;
        SDL_RenderSetVSync(_renderer.get(), targetFrameRate <= 0 ? 1 : 0);
    }
}

}  // namespace tessaly::window
