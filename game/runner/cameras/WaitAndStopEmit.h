#pragma once
// WaitAndStopEmit: a trail that bursts when the object's animation raises `_emit` and stops
// `_delay` seconds later; a new raise within the delay extends the burst.

#include "engine/render/TrailRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace game {

class WaitAndStopEmit : public engine::Component {
public:
    // What the animation sets.
    void SetEmit(bool emit) { _emit = emit; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Only the latest burst stops the trail: an earlier one that wakes up finds itself replaced.
    engine::Task<void> WaitAndStopAsync(int burst);

    engine::Ref<engine::TrailRenderer> _trailRenderer;
    float _delay = 0.0f;
    bool _emit = false;
    int _burst = 0;
};

}  // namespace game
