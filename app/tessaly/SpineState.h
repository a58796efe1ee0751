#pragma once
// A stand-in state for the spine scene, which runs the state stack before the game's own
// menu, run and results states exist: it answers a configured name, stays on top for a
// number of ticks, then switches to the next name. The back key quits.

#include <string>

#include "game/flow/AState.h"

namespace tessaly {

class SpineState : public game::AState {
public:
    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() override { return _name; }
    void OnBackKey() override;

    std::string _name;
    std::string _next;
    int _ticks = 30;

private:
    int _ticked = 0;
};

void RegisterSpineTypes();

}  // namespace tessaly
