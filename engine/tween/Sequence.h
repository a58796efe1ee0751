#pragma once
// Sequence: a tween whose timeline holds other tweens and callbacks at fixed times. Append
// puts a tween after everything so far, Join starts it with the last one placed, Insert at a
// given time; intervals and callbacks go the same way. A tween placed in a sequence leaves
// the runner and is driven by the sequence from then on; its own delay, loops and ease still
// apply inside its slot. The timeline is fixed when the sequence starts: placing anything
// later is refused. The sequence's own ease (Linear by default) bends its whole timeline.
//
//   auto s = Tweens::NewSequence();
//   s->Append(Tweens::Scale(t, 1.0f, 0.3f)).Join(fadeIn).Append(Tweens::Scale(t, 0.3f, 0.3f)->SetEase(e));
//   s->SetUpdate(true);

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    Sequence() : Tween(0.0f, Ease::Linear) {}

    Sequence& Append(const std::shared_ptr<Tween>& tween);
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    Sequence& Insert(float atPosition, const std::shared_ptr<Tween>& tween);
    // The same for a tween just configured in a chain: s->Append(Tweens::Scale(t, 1, 0.3f)->SetEase(e)).
    Sequence& Append(Tween& tween) { return Append(Shared(tween)); }
    Sequence& Join(Tween& tween) { return Join(Shared(tween)); }
    Sequence& Insert(float atPosition, Tween& tween) { return Insert(atPosition, Shared(tween)); }
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

protected:
    void Render(float loopTime) override;
    void OnLoopRestart() override;

private:
    struct Item {
        float at = 0.0f;
        std::shared_ptr<Tween> tween;  // or
        std::function<void()> callback;
    };

    static std::shared_ptr<Tween> Shared(Tween& tween) { return tween.weak_from_this().lock(); }
    bool CanPlace(const std::shared_ptr<Tween>* tween) const;
    void Place(float at, const std::shared_ptr<Tween>& tween);
    void RenderForward(float time);
    void RenderBackward(float time);
    static void MoveChild(Tween& child, float localTime);

    std::vector<Item> _items;
    float _lastPlacedAt = 0.0f;
    // Timeline time last shown; below 0 before the first showing and after a rewind to 0,
    // so that callbacks at 0 run on the way forward.
    float _shownTime = -1.0f;
};

}  // namespace engine
