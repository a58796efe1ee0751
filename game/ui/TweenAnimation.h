#pragma once
// TweenAnimation: one tween set up in scene data (what it animates, to which value, how long,
// with which ease) that code plays forward and rewinds, as the widgets' per-state animations.
// The tween is made on the first Play and kept, so a rewind returns the target to the values
// it had when the tween first ran.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/types/FieldCodec.h"  // EnumNames

namespace game {

class TweenAnimation : public engine::Component {
public:
    enum class AnimationType : std::uint8_t { Scale, LocalMove, LocalRotate, Fade, Color };

    // Forward from where it stands; a finished animation stays finished until rewound.
    void Play();
    // Back to its start values, paused.
    void Rewind();
    bool IsPlaying() const { return _tween != nullptr && _tween->IsPlaying(); }
    bool IsComplete() const { return _tween != nullptr && _tween->IsComplete(); }

    // Scene data. `target` defaults to this object; Fade works on its canvas group, else on its
    // graphic's colour.
    AnimationType animationType = AnimationType::Scale;
    engine::Ref<engine::SceneObject> target;
    engine::Vector3 endValue{1.0f, 1.0f, 1.0f};
    float endAlpha = 1.0f;
    engine::Color endColor = engine::Color::White();
    float duration = 0.2f;
    float delay = 0.0f;
    engine::Ease ease = engine::Ease::OutQuad;
    int loops = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    // Widgets keep animating while the game is paused (time scale 0).
    bool unscaledTime = true;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Tween> Create();
    std::shared_ptr<engine::Tween> CreateFade(engine::SceneObject& object);
    std::shared_ptr<engine::Tween> CreateColor(engine::SceneObject& object);

    std::shared_ptr<engine::Tween> _tween;
};

}  // namespace game

template <>
struct engine::EnumNames<game::TweenAnimation::AnimationType> {
    static constexpr std::array<std::pair<game::TweenAnimation::AnimationType, std::string_view>, 5> values{{
        {game::TweenAnimation::AnimationType::Scale, "Scale"},
        {game::TweenAnimation::AnimationType::LocalMove, "LocalMove"},
        {game::TweenAnimation::AnimationType::LocalRotate, "LocalRotate"},
        {game::TweenAnimation::AnimationType::Fade, "Fade"},
        {game::TweenAnimation::AnimationType::Color, "Color"},
    }};
};
