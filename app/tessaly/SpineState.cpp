/*
 * Runs a placeholder state by counting its ticks since it was entered and asking the manager for
 * the next state by name. Type registration exposes the names and the tick count as fields under
 * fixed strings.
 */
#include "app/tessaly/SpineState.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "game/flow/GameManager.h"

namespace tessaly {

void SpineState::Enter(AState* from) {
    _ticked = 0;
    engine::Log::Info("[SpineState] enter " + _name + (from != nullptr ? " from " + from->GetName() : ""));
}

void SpineState::Exit(AState* to) {
    engine::Log::Info("[SpineState] exit " + _name + (to != nullptr ? " to " + to->GetName() : ""));
}

void SpineState::Tick() {
    // With 30 ticks the switch comes on the 30th call. An empty next name keeps the state on top.
    if (++_ticked >= _ticks && !_next.empty()) {
        manager->SwitchState(_next);
    }
}

void SpineState::OnBackKey() { engine::Application::Quit(); }

void RegisterSpineTypes() {
    engine::TypeBuilder<SpineState>("SpineState")
        .Inherits<game::AState>()
        .Field("_name", &SpineState::_name)
        .Field("_next", &SpineState::_next)
        .Field("_ticks", &SpineState::_ticks);
}

}  // namespace tessaly
