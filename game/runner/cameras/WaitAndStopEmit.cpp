/*
 * Turns a flag raised by the animation into a timed burst: Update consumes the flag and starts a
 * numbered routine, which switches the trail on and later off.
 */
#include "game/runner/cameras/WaitAndStopEmit.h"

#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void WaitAndStopEmit::OnEnable() {
    // The trail starts silent each time the object is enabled.
    if (_trailRenderer) {
        _trailRenderer->SetEmitting(false);
    }
}

void WaitAndStopEmit::Update() {
    if (!_emit) {
        return;
    }
    // Cleared at once, so that one raise starts one burst and not one per frame.
    _emit = false;
    ++_burst;
    StartRoutine(WaitAndStopAsync(_burst));
}

engine::Task<void> WaitAndStopEmit::WaitAndStopAsync(int burst) {
    if (_trailRenderer) {
        _trailRenderer->SetEmitting(true);
    }
    co_await engine::Delay(static_cast<int>(_delay * 1000.0f));
    // With a delay of 1 s and raises at 0 and 0.6 s, burst 1 wakes at 1 s, finds the count at 2
    // and leaves the trail on; burst 2 stops it at 1.6 s.
    if (burst == _burst && _trailRenderer) {
        _trailRenderer->SetEmitting(false);
    }
}

void WaitAndStopEmit::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<WaitAndStopEmit>("WaitAndStopEmit")
        .Method("SetEmit", &WaitAndStopEmit::SetEmit)
        .Field("_trailRenderer", &WaitAndStopEmit::_trailRenderer)
        .Field("_delay", &WaitAndStopEmit::_delay);
}

}  // namespace game
