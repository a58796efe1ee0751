/*
 * Runs the stack of named states. Enabling the manager maps each state's GetName to its reference
 * and pushes the first one; after that Update ticks the top, and push, switch and pop all go
 * through Transition. They differ in when the stack changes around that call, which decides what
 * TopState answers inside Enter and Exit.
 */
#include "game/flow/GameManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/ui/rewards/RewardManager.h"

namespace game {

AState* GameManager::TopState() const { return _stateStack.empty() ? nullptr : _stateStack.back().Get(); }

void GameManager::OnEnable() {
    s_Instance = this;
    PlayerData::Create();
    RewardManager::Instance().Load().Forget();
    if (m_ConsumableDatabase != nullptr) {
        m_ConsumableDatabase->Load();
    }
    // Has to come last: it reads tutorialDone from PlayerData and runs the first state's Enter.
    // The reward load started above is not waited for here.
    RegisterStates();
}

void GameManager::RegisterStates() {
    _stateByName.clear();
    if (_states.empty()) {
        return;
    }
    for (const engine::Ref<AState>& ref : _states) {
        AState* state = ref.Get();
        if (state == nullptr) {
            throw std::invalid_argument("GameManager: a state of the list is missing");
        }
        state->SetManager(this);
        std::string name = state->GetName();
        // As a dictionary add: a repeated name ends the registration here, stack untouched.
        if (!_stateByName.emplace(name, ref).second) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
        }
    }
    _stateStack.clear();
    // A finished tutorial picks index 0, an unfinished one index 1. A list of one state with the
    // tutorial unfinished therefore throws, as 1 >= 1.
    std::size_t first = PlayerData::instance()->tutorialDone ? 0 : 1;
    if (first >= _states.size()) {
        throw std::out_of_range("GameManager: no state at index " + std::to_string(first) + " to start with");
    }
    PushState(_states[first]->GetName());
}

AState* GameManager::FindState(const std::string& stateName) const {
    auto it = _stateByName.find(stateName);
    return it != _stateByName.end() ? it->second.Get() : nullptr;
}

void GameManager::Transition(AState* previous, AState* next) {
    if (previous != nullptr) {
        previous->Exit(next);
    }
    if (next != nullptr) {
        next->Enter(previous);
    }
}

void GameManager::PushState(const std::string& destinationName) {
    AState* found = FindState(destinationName);
    // The old top is still on the stack, so TopState returns it during both calls.
    Transition(TopState(), found);
    _stateStack.emplace_back(found);
}

void GameManager::SwitchState(const std::string& newState) {
    AState* found = FindState(newState);
    if (found == nullptr) {
        engine::Log::Error("Can't find the state named " + newState);
        return;
    }
    AState* popped = TopState();
    if (!_stateStack.empty()) {
        _stateStack.pop_back();
    }
    Transition(popped, found);
    _stateStack.emplace_back(found);
}

void GameManager::PopState() {
    if (_stateStack.size() < 2) {
        engine::Log::Error("Can't pop states, only one in stack.");
        return;
    }
    AState* popped = TopState();
    _stateStack.pop_back();
    // The popped state is already gone, so TopState is the state being returned to.
    Transition(popped, TopState());
}

void GameManager::Update() {
    if (AState* top = TopState()) {
        top->Tick();
    }
}

void GameManager::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<GameManager>("GameManager")
        .Field("_states", &GameManager::_states)
        .Field("m_ConsumableDatabase", &GameManager::m_ConsumableDatabase);
}

}  // namespace game
