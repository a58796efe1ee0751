#pragma once
// A run hook: called by the run state when a run starts, every frame, and when the run is
// about to end. The tutorial is one.

namespace game {

class GameState;

class Modifier {
public:
    virtual ~Modifier() = default;

    virtual void OnRunStart(GameState& state);
    virtual void OnRunTick(GameState& state);
    // Whether the run may end now.
    virtual bool OnRunEnd(GameState& state);
};

}  // namespace game
