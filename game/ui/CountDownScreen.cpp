/*
 * Runs the count-down scene from loading to unloading. Static state holds the scene handle and the
 * waiting callbacks, so OpenScene works before any component exists; once the scene is up, Awake
 * starts the CountDown routine, which shows each number through Display. The last Display fires
 * the callbacks when its fade-in completes and calls OnGoFinished when its sequence ends, which
 * closes the scene and loads it again if new callbacks are waiting.
 */
#include "game/ui/CountDownScreen.h"

#include <cmath>
#include <utility>

#include "engine/assets/Addressables.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/types/TypeRegistry.h"
#include "services/localization/game/LocalizationSystem.h"

namespace game {
namespace {

std::shared_ptr<engine::Tween> FadeText(engine::Text& text, float to, float seconds) {
    // The getter and setter keep a bare pointer, so the tween must not outlive the text; OnDestroy
    // kills the running sequence for this reason.
    engine::Text* raw = &text;
    auto tween = engine::Tweens::To<float>([raw] { return raw->GetColor().a; },
                                           [raw](float a) {
                                               engine::Color c = raw->GetColor();
                                               c.a = a;
                                               raw->SetColor(c);
                                           },
                                           to, seconds);
    tween->SetTarget(text);
    return tween;
}

std::string GoText() {
    LocalizationSystem* localization = LocalizationSystem::Instance();
    return localization != nullptr ? localization->Localize("CountDownGo", "GO!") : "GO!";
}

}  // namespace

void CountDownScreen::OpenScene(std::function<void()> onCountdownEnded) {
    // The callback is queued before the check, so a call made while the scene is up joins the
    // current chain or, if that has already fired, waits for OnGoFinished to find it.
    if (onCountdownEnded) {
        _onCountDownEnded.push_back(std::move(onCountdownEnded));
    }
    if (_sceneInstance.IsValid()) {
        return;
    }
    LoadScene();
}

void CountDownScreen::LoadScene() {
    _sceneInstance = engine::Addressables::LoadSceneAsync(SCENE_ADDRESS, engine::LoadSceneMode::Additive, true, 100);
}

// Leaves the chain alone: callbacks that have not fired when the scene is closed early stay queued
// and run with the next count-down.
void CountDownScreen::CloseScene() {
    if (!_sceneInstance.IsValid()) {
        return;
    }
    engine::Addressables::Release(_sceneInstance);
    _sceneInstance = {};
}

void CountDownScreen::Reset() {
    _sceneInstance = {};
    _onCountDownEnded.clear();
}

void CountDownScreen::FireChain() {
    // Callbacks added while the chain runs belong to the next count-down.
    std::vector<std::function<void()>> chain = std::exchange(_onCountDownEnded, {});
    for (const auto& callback : chain) {
        callback();
    }
}

void CountDownScreen::OnGoFinished() {
    // Closing has to come first, because LoadScene overwrites the handle and CloseScene would then
    // release the new scene instead of the old one.
    CloseScene();
    if (!_onCountDownEnded.empty()) {
        LoadScene();
    }
}

void CountDownScreen::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float pitch) {
    if (!_audio) {
        return;
    }
    _audio->SetPitch(pitch);
    _audio->PlayOneShot(clip);
}

void CountDownScreen::Awake() {
    StartRoutine(CountDown());
}

void CountDownScreen::OnDestroy() {
    if (_sequence != nullptr) {
        _sequence->Kill();
    }
}

engine::Task<void> CountDownScreen::CountDown() {
    float time = static_cast<float>(_totalTimeInSeconds);
    while (time > 0.0f) {
        time -= engine::Time::UnscaledDeltaTime();
        // Rounding up keeps each number on screen for a full second: 2.97 s left shows 3, 1.97
        // shows 2, 0.97 shows 1. A long frame can skip a number, and reaching 0 or less goes
        // straight to the GO text.
        int n = static_cast<int>(std::ceil(time));
        if (n <= 0) {
            break;
        }
        std::string shown = std::to_string(n);
        // The routine comes by every frame, so the pop starts only when the number differs from
        // the text on the label; otherwise it would restart each frame.
        if (_countdownText && _countdownText->GetText() != shown) {
            Display(shown, 0.3f, _countDownClip, false);
        }
        co_await engine::NextFrame();
    }
    Display(GoText(), 0.5f, _goClip, true);
}

// The pop: up to full size and opacity over 0.3 s, then back down and out. The clip plays when
// the text is fully shown.
void CountDownScreen::Display(const std::string& text, float fadeOutSeconds, std::shared_ptr<engine::AudioClip> clip,
                              bool endsCountDown) {
    // Without a label there is no animation whose completion could end the count-down, so the
    // callbacks and the closing run right here. Otherwise callers would wait forever and the scene
    // would stay up.
    if (!_countdownText) {
        if (endsCountDown) {
            FireChain();
            OnGoFinished();
        }
        return;
    }
    // Stops the previous pop, which would otherwise go on changing the scale and colour of the
    // same label.
    if (_sequence != nullptr) {
        _sequence->Kill();
    }
    engine::Text& label = *_countdownText;
    engine::Transform& transform = label.GetTransform();
    label.SetText(text);
    transform.SetLocalScale({_textInitialScale, _textInitialScale, _textInitialScale});
    auto fadeIn = FadeText(label, 1.0f, 0.3f);
    fadeIn->OnComplete([this, clip, endsCountDown] {
        PlayOneShot(clip, 1.0f);
        if (endsCountDown) {
            FireChain();
        }
    });
    _sequence = engine::Tweens::NewSequence();
    _sequence->Append(engine::Tweens::Scale(transform, _textFinalScale, 0.3f)).Join(fadeIn);
    // The fade-out runs beside the shrinking and may outlast it: GO fades for 0.5 s against 0.3 s
    // of scaling, so its sequence takes 0.8 s in all.
    _sequence->Append(engine::Tweens::Scale(transform, _textInitialScale, 0.3f))
        .Join(FadeText(label, 0.0f, fadeOutSeconds));
    // Runs the sequence on unscaled time, like the routine; at time scale 0 it would otherwise
    // stand still and the callbacks would not fire.
    _sequence->SetUpdate(true);
    _sequence->SetTarget(label);
    if (endsCountDown) {
        _sequence->OnComplete([] { OnGoFinished(); });
    }
}

void CountDownScreen::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<CountDownScreen>("CountDownScreen")
        .Field("_textInitialScale", &CountDownScreen::_textInitialScale)
        .Field("_textFinalScale", &CountDownScreen::_textFinalScale)
        .Field("_countdownText", &CountDownScreen::_countdownText)
        .Field("_totalTimeInSeconds", &CountDownScreen::_totalTimeInSeconds)
        .Field("_audio", &CountDownScreen::_audio)
        .Field("_countDownClip", &CountDownScreen::_countDownClip)
        .Field("_goClip", &CountDownScreen::_goClip);
}

}  // namespace game
