#pragma once
// A state machine over an enum of states and an enum of signals. Each state is an object
// with enter and exit actions; the machine moves only when a signal arrives that the
// subclass's tables map from the current state: the any-state table first, then the
// per-state table. A signal without a transition is dropped. There is no queue: a signal
// sent from an enter or exit action is handled at once, against the state current then.
//
// Each state may have an update routine, run on the component given as routine runner for as
// long as the state is current (and the component active); without a runner none starts.
//
// Not synchronised: the owner keeps the signals of one machine on one thread, and routines
// belong to the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"  // the routine runner
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/fsm/ClassyFiniteState.h"
#include "foundation/utils/EnumNameTable.h"

namespace foundation {

template <class TState, class TSignal>
class ClassyFiniteStateMachine {
    static_assert(std::is_enum_v<TState>, "TState is not an enum type.");
    static_assert(std::is_enum_v<TSignal>, "TSignal is not an enum type.");

public:
    using StateObject = ClassyFiniteState<TState, TSignal>;
    using StateMap = std::map<TState, std::shared_ptr<StateObject>>;

    // Key of the per-state table.
    struct StateTransition {
        TState CurrentState{};
        TSignal NextStateSignal{};

        StateTransition() = default;
        StateTransition(TState currentState, TSignal nextStateSignal)
            : CurrentState(currentState), NextStateSignal(nextStateSignal) {}

        // (state + signal) * 31 + 17 over the members' numbers, wrapping in 32 bits.
        std::int32_t GetHashCode() const {
            std::uint32_t sum = Bits(CurrentState) + Bits(NextStateSignal);
            return static_cast<std::int32_t>(sum * 31U + 17U);
        }

        friend bool operator==(const StateTransition&, const StateTransition&) = default;

        struct Hash {
            std::size_t operator()(const StateTransition& t) const {
                return static_cast<std::uint32_t>(t.GetHashCode());
            }
        };

    private:
        template <class E>
        static std::uint32_t Bits(E value) {
            return static_cast<std::uint32_t>(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)));
        }
    };

    using TransitionTable = std::unordered_map<StateTransition, TState, typename StateTransition::Hash>;
    using AnyStateTable = std::unordered_map<TSignal, TState>;

    virtual ~ClassyFiniteStateMachine() = default;
    // The state objects hold a sender bound to this very machine.
    ClassyFiniteStateMachine(const ClassyFiniteStateMachine&) = delete;
    ClassyFiniteStateMachine& operator=(const ClassyFiniteStateMachine&) = delete;

    // Empty until the first state has been entered.
    const std::optional<TState>& CurrentState() const { return _currentState; }

    void ProcessSignal(TSignal signal) {
        if (_building) {
            // The subclass, and with it its tables, does not exist yet.
            engine::Log::Warning(
                "Dropped signal " + EnumNameTable<TSignal>::Text(signal) + ": sent while the machine was being built",
                "ClassyFiniteStateMachine");
            return;
        }
        if (!CanReachNextState(signal)) {
            return;
        }
        EnterNextState(GetNextState(signal));
    }

    bool CanReachNextState(TSignal signal) const {
        if (!_currentState) {
            return false;
        }
        return Transitions().contains(StateTransition(*_currentState, signal)) ||
               AnyStateTransitions().contains(signal);
    }

protected:
    // Gives every state object a sender bound to this machine, then enters `initialState`:
    // its OnEnter runs here, before the subclass's constructor body.
    ClassyFiniteStateMachine(TState initialState, StateMap stateClassMap,
                             engine::Ref<engine::Component> coroutineRunner = nullptr)
        : _stateClassMap(std::move(stateClassMap)) {
        std::weak_ptr<bool> alive = _alive;
        for (auto& [state, object] : _stateClassMap) {
            if (object != nullptr) {
                // A state that outlives its machine must not call into freed memory.
                object->SetSendSignal([this, alive](TSignal signal) {
                    if (!alive.expired()) {
                        ProcessSignal(signal);
                    }
                });
            }
        }
        _coroutineRunner = std::move(coroutineRunner);
        EnterNextState(initialState);
        _building = false;
    }

    // Read anew on every signal.
    virtual const TransitionTable& Transitions() const = 0;
    virtual const AnyStateTable& AnyStateTransitions() const = 0;

private:
    TState GetNextState(TSignal signal) const {
        const AnyStateTable& anyState = AnyStateTransitions();
        if (auto it = anyState.find(signal); it != anyState.end()) {
            return it->second;
        }
        if (!_currentState) {
            throw std::logic_error("Current State is NULL");
        }
        const TransitionTable& transitions = Transitions();
        if (auto it = transitions.find(StateTransition(*_currentState, signal)); it != transitions.end()) {
            return it->second;
        }
        throw std::logic_error("Invalid transition: " + EnumNameTable<TState>::Text(*_currentState) + " -> " +
                               EnumNameTable<TSignal>::Text(signal));
    }

    std::shared_ptr<StateObject> Find(TState state) const {
        auto it = _stateClassMap.find(state);
        return it == _stateClassMap.end() ? nullptr : it->second;
    }

    // A target without a state object leaves the machine where it is.
    void EnterNextState(TState nextState) {
        std::shared_ptr<StateObject> next = Find(nextState);
        if (next == nullptr) {
            return;
        }
        if (_currentUpdateCoroutine != nullptr && _coroutineRunner) {
            _currentUpdateCoroutine->StopAll();
        }
        if (_currentState) {
            if (std::shared_ptr<StateObject> current = Find(*_currentState)) {
                current->OnExit();
            }
        }
        _currentState = nextState;
        next->OnEnter();
        if (_coroutineRunner) {
            StartUpdate(next);
        }
    }

    // The routine runs in a set of its own so that the machine can stop it alone; a keeper
    // routine on the runner starts it and stops it when the runner stops its routines
    // (disabled or destroyed).
    void StartUpdate(std::shared_ptr<StateObject> state) {
        auto routine = std::make_shared<engine::RoutineSet>();
        _currentUpdateCoroutine = routine;
        _coroutineRunner->StartRoutine(KeepWhileRunning(std::move(routine), std::move(state)));
    }

    struct StopOnDestroy {
        std::shared_ptr<engine::RoutineSet> routine;
        ~StopOnDestroy() { routine->StopAll(); }
    };

    // Holds the state object as well: its routine runs on it, whatever becomes of the machine.
    static engine::Task<void> KeepWhileRunning(std::shared_ptr<engine::RoutineSet> routine,
                                               std::shared_ptr<StateObject> state) {
        StopOnDestroy stop{routine};
        routine->Start(state->OnUpdate());
        std::function<bool()> ended = [routine] { return routine->Count() == 0; };
        co_await engine::WaitUntil(std::move(ended));
    }

    StateMap _stateClassMap;
    std::optional<TState> _currentState;
    engine::Ref<engine::Component> _coroutineRunner;
    std::shared_ptr<engine::RoutineSet> _currentUpdateCoroutine;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _building = true;
};

}  // namespace foundation
