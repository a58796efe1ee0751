#pragma once
// GameManager: the spine of the game scene. It owns the stack of named states, ticks the top
// one each frame and switches between them by name. Normal play keeps exactly one state on
// the stack: the first push, then only switches.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/flow/AState.h"
#include "game/runner/consumables/ConsumableDatabase.h"

namespace game {

class GameManager : public engine::Component {
public:
    // The manager last enabled; reads null once that manager is destroyed.
    static GameManager* Instance() { return s_Instance.Get(); }

    // The state on top of the stack, or null when the stack is empty.
    AState* TopState() const;
    // Pops the top state, runs its Exit and the named state's Enter, then pushes the new one.
    // An unknown name is logged and changes nothing.
    void SwitchState(const std::string& newState);
    // Puts the named state on top of the current one.
    void PushState(const std::string& destinationName);
    // Back to the state below the top one; refused (logged) with fewer than two states.
    void PopState();
    AState* FindState(const std::string& stateName) const;
    // Exit of `previous` (with `next`), then Enter of `next` (with `previous`); either may be null.
    void Transition(AState* previous, AState* next);

    // Scene data: element 0 is the menu state, element 1 the run state.
    std::vector<engine::Ref<AState>> _states;
    // The power-up catalogue, loaded when the game scene starts.
    std::shared_ptr<ConsumableDatabase> m_ConsumableDatabase;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void RegisterStates();

    static inline engine::Ref<GameManager> s_Instance;
    std::vector<engine::Ref<AState>> _stateStack;
    std::map<std::string, engine::Ref<AState>> _stateByName;
};

}  // namespace game
