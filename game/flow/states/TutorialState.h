#pragma once
// TutorialState: the run state under another type name. It adds nothing and answers "Game"
// too, so the two cannot share a state list.

#include "game/flow/states/GameState.h"

namespace game {

class TutorialState : public GameState {
public:
    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
