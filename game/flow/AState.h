#pragma once
// A named state of the game's state stack: the menu ("Loadout"), the run ("Game") and the
// results ("GameOver"). States switch only by name, through their manager. Every active
// state hears the back key by itself, on top of the stack or not.

#include <string>

#include "foundation/gameutils/BackKeyListener.h"

namespace game {

class GameManager;

class AState : public foundation::BackKeyListener {
public:
    virtual void Enter(AState* from) = 0;
    virtual void Exit(AState* to) = 0;
    virtual void Tick() = 0;
    virtual std::string GetName() = 0;

    GameManager* Manager() const { return manager; }
    void SetManager(GameManager* m) { manager = m; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    GameManager* manager = nullptr;
};

}  // namespace game
