/*
 * Runs a whole session in a window: opens it, installs the renderer and the sound, lets the caller
 * start the game, loops over frames, then shuts down and works out the exit code. RunPacedFrames
 * owns the loop and arms the capture, and WriteScreenshot later saves the picture the renderer
 * kept. Engine-wide pointers refer to locals of RunWindow, so they are set before the game starts
 * and cleared before those locals go.
 */
#include "app/tessaly/window/WindowRun.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/tessaly/window/FramePacer.h"
#include "app/tessaly/window/GameWindow.h"
#include "app/tessaly/window/Screenshot.h"
#include "app/tessaly/window/SdlAudioBackend.h"
#include "app/tessaly/window/SdlRenderer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tessaly::window {
namespace {

// Engine::RunFrames on measured time (or on its fixed step when asked): the same stop (the
// frame limit, the game's quit request), with the window's events pumped before each frame
// and the measured frames paced. Returns
// the frames the loop ran; the last one is captured when a screenshot is asked for.
std::int64_t RunPacedFrames(engine::Engine& engine, GameWindow& window, SdlRenderer& renderer,
                            const WindowRunOptions& options, const std::function<void()>& afterFrame) {
    FramePacer pacer;
    std::int64_t frames = 0;
    // Without a frame limit only a quit request ends the loop.
    while (!engine.QuitRequested() && (!options.frames || frames < *options.frames)) {
        window.PumpEvents(engine::Time::TargetFrameRate());
        // Pumping may itself bring the quit request, and then no further frame is run.
        if (engine.QuitRequested()) {
            break;
        }
        // The capture is armed before the step that draws the frame: with a limit of 5, when 4
        // frames are done. A game that quits sooner never gets here, and nothing is captured.
        if (options.screenshot && frames + 1 == *options.frames) {
            renderer.CaptureNextFrame();
        }
        // A fixed step bypasses the pacer, so these frames neither wait nor depend on the clock.
        if (options.fixedStep) {
            engine.Step(engine::Engine::kFixedStep, engine::Engine::kFixedStep);
        } else {
            double elapsed = pacer.NextFrame(engine::Time::TargetFrameRate());
            engine.Step(elapsed, elapsed);
        }
        ++frames;
        // Calling an empty std::function would throw.
        if (afterFrame) {
            afterFrame();
        }
    }
    return frames;
}

int WriteScreenshot(const SdlRenderer& renderer, const std::filesystem::path& path, std::int64_t frames) {
    if (renderer.Captured() == nullptr) {
        std::fprintf(stderr, "tessaly: no screenshot written: the game stopped after %lld frames\n",
                     static_cast<long long>(frames));
        return 1;
    }
    std::string error = WritePng(*renderer.Captured(), path);
    // An empty string from WritePng means success.
    if (!error.empty()) {
        std::fprintf(stderr, "tessaly: %s\n", error.c_str());
        return 1;
    }
    engine::Log::Info("screenshot written to " + path.string(), "Window");
    return 0;
}

}  // namespace

int RunWindow(const WindowRunOptions& options,
              const std::function<std::function<void()>(engine::Engine&)>& startGame) {
    std::string error;
    std::unique_ptr<GameWindow> window = GameWindow::Open(&error);
    if (!window) {
        std::fprintf(stderr, "tessaly: %s; run it with --headless\n", error.c_str());
        // A window that cannot open gives 2, a failed screenshot 1.
        return 2;
    }
    engine::Engine engine;
    // This draws through the window's SDL renderer; locals are destroyed in reverse order, so it
    // goes before the window does.
    SdlRenderer renderer(window->Renderer());
    engine.SetRenderer(&renderer);
    engine::Renderer::SetCurrent(&renderer);
    std::string audioError;
    std::unique_ptr<SdlAudioBackend> audio = SdlAudioBackend::Open(&audioError);
    if (audio) {
        engine::AudioSystem::SetBackend(audio.get());
    } else {
        // Sound is optional: the game runs on without a backend.
        engine::Log::Warning("no sound: " + audioError, "Window");
    }
    // The renderer and any sound are already installed here, because this call loads the first
    // scene.
    std::function<void()> afterFrame = startGame(engine);
    std::int64_t frames = RunPacedFrames(engine, *window, renderer, options, afterFrame);
    // The game hears of the quit while renderer and sound are still in place.
    engine.SendApplicationQuit();
    engine::Renderer::SetCurrent(nullptr);
    engine::AudioSystem::SetBackend(nullptr);
    engine::Log::Info("window closed after " + std::to_string(frames) + " frames");
    return options.screenshot ? WriteScreenshot(renderer, *options.screenshot, frames) : 0;
}

}  // namespace tessaly::window
