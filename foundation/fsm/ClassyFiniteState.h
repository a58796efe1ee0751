#pragma once
// A state of a ClassyFiniteStateMachine: enter and exit actions, an optional routine that
// runs while the state is current, and the way it asks its machine to move on (SendSignal),
// which the machine wires up when it is built.

#include <functional>
#include <utility>

#include "engine/tasks/Task.h"
#include "foundation/ActionExtensions.h"

namespace foundation {

template <class TState, class TSignal>
class ClassyFiniteState {
public:
    virtual ~ClassyFiniteState() = default;
    ClassyFiniteState(const ClassyFiniteState&) = delete;
    ClassyFiniteState& operator=(const ClassyFiniteState&) = delete;

    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    // Started on the machine's routine runner after OnEnter; the default ends at once.
    virtual engine::Task<void> OnUpdate() { return EmptyRoutine(); }

    // A state in two machines signals the one built last.
    void SetSendSignal(std::function<void(TSignal)> sendSignal) { _sendSignal = std::move(sendSignal); }

protected:
    ClassyFiniteState() = default;

    // Handled at once, inside this call; without a machine the signal goes nowhere.
    void SendSignal(TSignal signal) { ActionExtensions::Fire(_sendSignal, signal); }

private:
    static engine::Task<void> EmptyRoutine() { co_return; }

    std::function<void(TSignal)> _sendSignal;
};

}  // namespace foundation
