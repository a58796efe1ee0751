/*
 * Builds one engine tween from the component's settings and controls it for as long as the
 * component lives. Play makes the tween through Create on first use and later resumes the same
 * one, so Rewind can take it back to its start. Create picks the kind of tween, with CreateFade
 * and CreateColor finding the component to change, and then applies the shared timing settings.
 */
#include "game/ui/TweenAnimation.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace game {

void TweenAnimation::Play() {
    // A tween that is still active is resumed, not rebuilt; a new one would take the current,
    // perhaps half-animated, values as its start.
    if (_tween != nullptr && _tween->IsActive()) {
        _tween->Play();
        return;
    }
    // Create may return null when there is nothing to fade or colour. _tween then stays empty, and
    // the next Play tries again.
    _tween = Create();
}

void TweenAnimation::Rewind() {
    // Before the first Play there is no tween, so a rewind changes nothing.
    if (_tween != nullptr) {
        _tween->Rewind();
    }
}

void TweenAnimation::OnDestroy() {
    if (_tween != nullptr) {
        // Kill ends the tween itself, while reset only gives up this component's share of the
        // pointer.
        _tween->Kill();
        _tween.reset();
    }
}

std::shared_ptr<engine::Tween> TweenAnimation::Create() {
    engine::SceneObject& object = target ? *target : GetSceneObject();
    std::shared_ptr<engine::Tween> tween;
    switch (animationType) {
        case AnimationType::Scale:
            tween = engine::Tweens::Scale(object.GetTransform(), endValue, duration);
            break;
        case AnimationType::LocalMove:
            tween = engine::Tweens::LocalMove(object.GetTransform(), endValue, duration);
            break;
        case AnimationType::LocalRotate:
            tween = engine::Tweens::LocalRotate(object.GetTransform(), endValue, duration);
            break;
        case AnimationType::Fade:
            tween = CreateFade(object);
            break;
        case AnimationType::Color:
            tween = CreateColor(object);
            break;
    }
    if (tween == nullptr) {
        return nullptr;
    }
    // Auto-kill is turned off so that a finished tween can still be rewound and played again.
    tween->SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetUpdate(unscaledTime).SetAutoKill(false);
    return tween;
}

std::shared_ptr<engine::Tween> TweenAnimation::CreateFade(engine::SceneObject& object) {
    // A canvas group takes precedence over a graphic on the same object.
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) {
        return engine::Tweens::Fade(*group, endAlpha, duration);
    }
    auto* graphic = object.GetComponent<engine::Graphic>();
    if (graphic == nullptr) {
        engine::Log::Warning("TweenAnimation: '" + object.Name() +
                             "' has neither a canvas group nor a graphic to fade");
        return nullptr;
    }
    auto tween = engine::Tweens::To<float>([graphic] { return graphic->GetColor().a; },
                                           [graphic](float a) {
                                               // The colour is read afresh at each step and only
                                               // its alpha replaced, so a change made to red, green
                                               // or blue meanwhile is kept.
                                               engine::Color c = graphic->GetColor();
                                               c.a = a;
                                               graphic->SetColor(c);
                                           },
                                           endAlpha, duration);
    // The two functions above hold a plain pointer to the graphic, so the graphic is also named as
    // the tween's target.
    tween->SetTarget(*graphic);
    return tween;
}

std::shared_ptr<engine::Tween> TweenAnimation::CreateColor(engine::SceneObject& object) {
    auto* graphic = object.GetComponent<engine::Graphic>();
    if (graphic == nullptr) {
        engine::Log::Warning("TweenAnimation: '" + object.Name() + "' has no graphic to colour");
        return nullptr;
    }
    // Unlike the fade, this writes the whole colour, alpha included.
    auto tween =
        engine::Tweens::To<engine::Color>([graphic] { return graphic->GetColor(); },
                                          [graphic](engine::Color c) { graphic->SetColor(c); }, endColor, duration);
    tween->SetTarget(*graphic);
    return tween;
}

void TweenAnimation::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<TweenAnimation>("TweenAnimation")
        .Method("Play", &TweenAnimation::Play)
        .Method("Rewind", &TweenAnimation::Rewind)
        .Field("animationType", &TweenAnimation::animationType)
        .Field("target", &TweenAnimation::target)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("endAlpha", &TweenAnimation::endAlpha)
        .Field("endColor", &TweenAnimation::endColor)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("unscaledTime", &TweenAnimation::unscaledTime);
}

}  // namespace game
