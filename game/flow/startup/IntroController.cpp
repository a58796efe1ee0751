/*
 * The intro can end in two ways: the Fade routine raises the logo's alpha frame by frame, and
 * Update compares real time with a limit. Both call FinishVideo, whose flag lets only the first
 * one report. The callback has to be set before either gets there, because ending without one
 * still uses up the single report.
 */
#include "game/flow/startup/IntroController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void IntroController::Init(std::function<void()> onVideoFinished) {
    _onVideoFinished = std::move(onVideoFinished);
    SetupVideo();
}

void IntroController::SetupVideo() {
    // Has to come before the routine: Fade takes a full alpha as its end, so an opaque logo would
    // finish the intro on the first pass.
    SetOpacity(0.0f);
    StartRoutine(Fade());
}

void IntroController::Start() {
    _startTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
}

void IntroController::Update() {
    if (engine::Time::RealtimeSinceStartup() - _startTime >= _forceFinishVideoTime) {
        FinishVideo();
    }
}

engine::Task<void> IntroController::Fade() {
    float accumulated = 0.0f;
    for (;;) {
        const float opacity = _grendovaLogoImage ? _grendovaLogoImage->GetColor().a : 1.0f;
        if (opacity >= 1.0f) {
            FinishVideo();
            co_return;
        }
        accumulated += engine::Time::DeltaTime();
        // A fade of no time shows the logo at once rather than dividing by zero.
        SetOpacity(_totalFadeTime > 0 ? std::min(accumulated / static_cast<float>(_totalFadeTime), 1.0f) : 1.0f);
        co_await engine::NextFrame();
    }
}

void IntroController::SetOpacity(float opacity) {
    if (_grendovaLogoImage) {
        _grendovaLogoImage->SetColor(engine::Color{1.0f, 1.0f, 1.0f, opacity});
    }
}

void IntroController::FinishVideo() {
    if (_videoFinished) {
        return;
    }
    _videoFinished = true;
    // The callback runs from a local after the flag is set, so it may call FinishVideo again
    // without being run twice.
    std::function<void()> callback = std::move(_onVideoFinished);
    _onVideoFinished = nullptr;
    if (callback) {
        callback();
    }
}

void IntroController::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<IntroController>("IntroController")
        .Field("_grendovaLogoImage", &IntroController::_grendovaLogoImage)
        .Field("_totalFadeTime", &IntroController::_totalFadeTime)
        .Field("_forceFinishVideoTime", &IntroController::_forceFinishVideoTime);
}

}  // namespace game
