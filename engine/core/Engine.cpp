#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/assets/Addressables.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/web/WebRequests.h"

namespace engine {
namespace {

void ResetWorld() {
    // Pairs go first, so tearing the scenes down raises no trigger exits.
    Physics::Reset();
    SceneManager::Reset();
    AudioSystem::Reset();
    TaskScheduler::Reset();
    Addressables::Reset();
    TweenRunner::Reset();
    NativeBridge::Reset();
    WebRequests::Reset();
    Assets::Clear();
    Input::Reset();
    EventSystem::Reset();
    Time::Reset();
    RenderSettings::Reset();
    Shader::ResetGlobals();
}

}  // namespace

Engine::Engine() {
    ResetWorld();
    Preferences::Reset();
    Application::Reset();
}

Engine::~Engine() { ResetWorld(); }

// The frame, in this fixed order:
//   in:  queued input events, queued scene loads, the clamped delta
//   out: components updated, tasks resumed, destroyed objects gone
void Engine::Step(double delta, double realDelta) {
    double dt = std::clamp(delta, 0.0, kMaxFrameDelta);
    Time::Advance(dt, realDelta < 0.0 ? dt : realDelta);

    // 1. Input is sampled once, so every reader of this frame sees the same keys and touches.
    Input::Sample();
    // The UI hears the pointers right away, so a tap's handlers run before this frame's Updates.
    EventSystem::Process();

    // 2. Scene loads asked for last frame, the addressable operations now due, then the Start
    //    of everything woken since.
    SceneManager::ProcessPendingLoads();
    Addressables::Update();
    Lifecycle::RunPendingStarts();

    // 3. Update, in scene order.
    Lifecycle::RunUpdates();

    // 4. Tasks and routines waiting on the next frame, a delay or a predicate resume.
    TaskScheduler::RunFrameWaits();
    NativeBridge::DeliverMessages();
    WebRequests::Pump();

    // 5. LateUpdate: cameras and followers see where everything moved to.
    Lifecycle::RunLateUpdates();

    // 6. The physics step raises trigger enters and exits, on the poses LateUpdate left.
    Physics::Step();

    // 7. Tweens advance, last of the frame's motion, so what they set is what gets drawn.
    TweenRunner::Step();

    // 8. End-of-frame waits resume.
    TaskScheduler::RunEndOfFrame();

    // 9. Deferred destruction, after every hook, so no hook of this frame saw an object vanish.
    Lifecycle::RunDestroys();

    // 10. Audio: the clocks move on and the voices reach the device, on the settled state.
    AudioSystem::Step(realDelta < 0.0 ? dt : realDelta);

    // 11. Rendering, of the state the frame settled on.
    if (_renderer != nullptr) {
        _renderer->Render();
    }
}

bool Engine::QuitRequested() const { return Application::IsQuitRequested(); }

void Engine::SendApplicationPause(bool paused) { Lifecycle::SendApplicationPause(paused); }

void Engine::SendApplicationFocus(bool focused) { Lifecycle::SendApplicationFocus(focused); }

void Engine::SendApplicationQuit() {
    if (_quitSent) {
        return;
    }
    _quitSent = true;
    Lifecycle::SendApplicationQuit();
    // As on the phone, preferences written but not yet saved reach the disk on quit.
    Preferences::Save();
}

}  // namespace engine
