/*
 * Turns the names in a loaded controller into the indices and hashes used to run it, and weeds out
 * transitions that could not work. OnLoaded passes each layer to ResolveLayer, which hashes the
 * state names, picks the default state, then resolves speed parameters and transitions, with
 * CheckCondition testing each condition against the parameter list. Problems are logged and the
 * load goes on: a bad transition is dropped, while a bad default state or speed parameter falls
 * back. FindState relies on the hashes, so it gives useful answers only after this pass.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/animation/Animator.h"  // StringToHash
#include "engine/core/Log.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Tells whether a condition mode makes sense for a parameter type. A Float refuses Equals and
// NotEqual, and a Trigger can only be tested for being set.
bool ModeFits(Type type, Mode mode) {
    switch (type) {
        case Type::Bool:
            return mode == Mode::If || mode == Mode::IfNot;
        case Type::Trigger:
            return mode == Mode::If;
        case Type::Float:
            return mode == Mode::Greater || mode == Mode::Less;
        // Written as an exclusion, so a mode added to the enum would be accepted for ints at once,
        // while the other types would refuse it until listed.
        case Type::Int:
            return mode != Mode::If && mode != Mode::IfNot;
    }
    // Reached only when the type holds a value outside the enum; such a parameter fits no mode.
    return false;
}

// Looks the value up in its EnumNames table for use in error messages. A value missing from the
// table comes out as its number, so the message still says something.
template <class E>
std::string NameOf(E value) {
    for (const auto& [v, name] : EnumNames<E>::values) {
        if (v == value) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<int>(value));
}

// Position of the first state with this name, or -1. ResolveLayer also uses it to spot duplicates:
// a state whose name leads to another position is a repeat.
int IndexOf(const AnimatorControllerLayer& layer, const std::string& name) {
    auto it =
        std::find_if(layer.states.begin(), layer.states.end(), [&](const AnimatorState& s) { return s.name == name; });
    return it == layer.states.end() ? -1 : static_cast<int>(it - layer.states.begin());
}

}  // namespace

// Scans the layer by hash and returns the first match. A layer index out of range gives -1 as
// well, so callers need not check it first.
int AnimatorController::FindState(int layer, int nameHash) const {
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
        return -1;
    }
    const auto& states = _layers[static_cast<std::size_t>(layer)].states;
    auto it = std::find_if(states.begin(), states.end(),
                           [nameHash](const AnimatorState& s) { return s.nameHash == nameHash; });
    return it == states.end() ? -1 : static_cast<int>(it - states.begin());
}

// The first parameter with this name, or null. The pointer goes into _parameters, so it holds only
// while that vector is unchanged.
const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view name) const {
    auto it = std::find_if(_parameters.begin(), _parameters.end(), [name](const auto& p) { return p.name == name; });
    return it == _parameters.end() ? nullptr : &*it;
}

void AnimatorController::OnLoaded() {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        // Compares addresses, not names: with A, B, A the third entry finds the first, so only the
        // repeat is reported. The repeat stays in the list.
        if (FindParameter(_parameters[i].name) != &_parameters[i]) {
            Log::Error("Animator controller '" + Key() + "' has two parameters named '" + _parameters[i].name +
                       "'; the first is used");
        }
    }
    for (auto& layer : _layers) {
        ResolveLayer(layer);
    }
}

void AnimatorController::ResolveLayer(AnimatorControllerLayer& layer) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        AnimatorState& state = layer.states[i];
        state.nameHash = Animator::StringToHash(state.name);
        if (IndexOf(layer, state.name) != static_cast<int>(i)) {
            Log::Error("Animator controller '" + Key() + "', layer '" + layer.name + "' has two states named '" +
                       state.name + "'; the first is used");
        }
    }
    // Index 0 stands for an empty defaultState. A layer without states gets 0 too, so check that
    // states is not empty before using it as an index.
    layer.defaultStateIndex = 0;
    if (!layer.defaultState.empty()) {
        int index = IndexOf(layer, layer.defaultState);
        if (index < 0) {
            Log::Error("Animator controller '" + Key() + "', layer '" + layer.name + "': default state '" +
                       layer.defaultState + "' does not exist; the first state is used");
        }
        // Turns the -1 of a failed lookup into 0, the first state.
        layer.defaultStateIndex = std::max(index, 0);
    }
    for (AnimatorState& state : layer.states) {
        ResolveSpeedParameter(layer, state);
        // Only transitions are erased, never states, so the destination indices stored here stay
        // valid.
        std::erase_if(state.transitions,
                      [&](AnimatorStateTransition& t) { return !ResolveTransition(layer, state.name, t); });
    }
    std::erase_if(layer.anyStateTransitions,
                  [&](AnimatorStateTransition& t) { return !ResolveTransition(layer, "Any State", t); });
}

void AnimatorController::ResolveSpeedParameter(const AnimatorControllerLayer& layer, AnimatorState& state) const {
    if (state.speedParameter.empty()) {
        return;
    }
    const AnimatorControllerParameter* parameter = FindParameter(state.speedParameter);
    if (parameter == nullptr || parameter->type != Type::Float) {
        Log::Error("Animator controller '" + Key() + "', layer '" + layer.name + "', state '" + state.name +
                   "': speed parameter '" + state.speedParameter + "' is not a float parameter; it is ignored");
        // With the name cleared and the hash left at its default of 0, the state counts as having
        // no speed parameter and keeps its plain speed.
        state.speedParameter.clear();
        return;
    }
    state.speedParameterHash = Animator::StringToHash(state.speedParameter);
}

// Fills in the destination index and the condition hashes, and returns false when the caller must
// erase the transition. The `from` name serves only the error text, which is why any-state
// transitions can pass a label.
bool AnimatorController::ResolveTransition(const AnimatorControllerLayer& layer, const std::string& from,
                                           AnimatorStateTransition& t) const {
    std::string where = "Animator controller '" + Key() + "', layer '" + layer.name + "', transition '" + from +
                        "' -> '" + t.destination + "'";
    t.destinationIndex = IndexOf(layer, t.destination);
    if (t.destinationIndex < 0) {
        Log::Error(where + ": no such state; the transition is dropped");
        return false;
    }
    // Such a transition would have nothing to wait for.
    if (t.conditions.empty() && !t.hasExitTime) {
        Log::Error(where + ": neither a condition nor an exit time; the transition is dropped");
        return false;
    }
    // True for an empty list, so a transition with just an exit time is kept. It stops at the
    // first bad condition, so one error at most is logged here per transition.
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](AnimatorCondition& c) { return CheckCondition(where, c); });
}

// Stores the parameter's hash only once the parameter exists and the mode suits its type. A Float
// tested with Equals, for example, logs "a Float parameter cannot be tested with Equals" and
// returns false.
bool AnimatorController::CheckCondition(const std::string& where, AnimatorCondition& condition) const {
    const AnimatorControllerParameter* parameter = FindParameter(condition.parameter);
    if (parameter == nullptr) {
        Log::Error(where + ": unknown parameter '" + condition.parameter + "'; the transition is dropped");
        return false;
    }
    if (!ModeFits(parameter->type, condition.mode)) {
        Log::Error(where + ": a " + NameOf(parameter->type) + " parameter cannot be tested with " +
                   NameOf(condition.mode) + "; the transition is dropped");
        return false;
    }
    condition.parameterHash = Animator::StringToHash(condition.parameter);
    return true;
}

// The strings are the keys used in documents, so renaming one breaks existing assets. Fields
// worked out on load, such as nameHash and destinationIndex, are left out on purpose: they come
// from the names. StateMachineBehaviourSpec is absent because its own FieldCodec reads it.
void AnimatorController::RegisterType() {
    TypeBuilder<AnimatorControllerParameter>("AnimatorControllerParameter")
        .Field("name", &AnimatorControllerParameter::name)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
    TypeBuilder<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
    TypeBuilder<AnimatorStateTransition>("AnimatorStateTransition")
        .Field("destination", &AnimatorStateTransition::destination)
        .Field("conditions", &AnimatorStateTransition::conditions)
        .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
        .Field("exitTime", &AnimatorStateTransition::exitTime)
        .Field("duration", &AnimatorStateTransition::duration)
        .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
    TypeBuilder<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("loop", &AnimatorState::loop)
        .Field("behaviours", &AnimatorState::behaviours)
        .Field("transitions", &AnimatorState::transitions);
    TypeBuilder<AnimatorControllerLayer>("AnimatorControllerLayer")
        .Field("name", &AnimatorControllerLayer::name)
        .Field("defaultWeight", &AnimatorControllerLayer::defaultWeight)
        .Field("defaultState", &AnimatorControllerLayer::defaultState)
        .Field("states", &AnimatorControllerLayer::states)
        .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);
    TypeBuilder<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::_parameters)
        .Field("layers", &AnimatorController::_layers);
}

}  // namespace engine
