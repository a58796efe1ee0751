/*
 * Runs an AnimatorController's state machines, one per layer, and tells the states' behaviours
 * when a state is entered or left. The controller is read as shared data; everything that changes,
 * such as parameter values, current states and pending plays, lives in a Run that is built on
 * first use and rebuilt when the controller changes. Setters and Play only record values; Advance,
 * called from LateUpdate, acts on them. For each layer it applies a pending play, moves time on,
 * then continues a blend or looks for a transition to start. No bones or meshes are posed here.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;

bool IsBool(Type t) {
    return t == Type::Bool;
}
// Used for reading only: triggers keep their value in the same boolean, so GetBool can look at
// one, while SetBool refuses it.
bool IsBoolOrTrigger(Type t) {
    return t == Type::Bool || t == Type::Trigger;
}
bool IsTrigger(Type t) {
    return t == Type::Trigger;
}
bool IsFloat(Type t) {
    return t == Type::Float;
}
bool IsInt(Type t) {
    return t == Type::Int;
}

// A state without a clip, or with a clip of no length, lasts one second. The result is above zero,
// which Rate needs for its division.
float StateLength(const AnimatorState& state) {
    return state.clip && state.clip->length > 0.0f ? state.clip->length : 1.0f;
}

// If and IfNot read the boolean, which also serves triggers. Ints are compared as floats, exact up
// to 16777216 in magnitude.
bool Holds(const AnimatorCondition& c, const auto& parameter) {
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return parameter.b;
        case AnimatorConditionMode::IfNot:
            return !parameter.b;
        case AnimatorConditionMode::Greater:
            return parameter.type == Type::Int ? static_cast<float>(parameter.i) > c.threshold
                                               : parameter.f > c.threshold;
        case AnimatorConditionMode::Less:
            return parameter.type == Type::Int ? static_cast<float>(parameter.i) < c.threshold
                                               : parameter.f < c.threshold;
        case AnimatorConditionMode::Equals:
            return static_cast<float>(parameter.i) == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return static_cast<float>(parameter.i) != c.threshold;
    }
    return false;
}

// Looping states test an exit time below 1 on every pass; otherwise it holds from then on.
bool ExitTimeReached(bool loop, double exitTime, double before, double now) {
    // True only in the step that crosses the exit point. With exitTime 0.75, going from 1.7 to 1.8
    // compares floor(1.05) with floor(0.95) and passes; going on from 1.8 to 1.9 doesn't.
    if (loop && exitTime < 1.0) {
        return now >= exitTime && std::floor(now - exitTime) > std::floor(before - exitTime);
    }
    return now >= exitTime;
}

}  // namespace

// Accepts the bare state name as well as the form with the layer, such as "Base.Run".
bool AnimatorStateInfo::IsName(std::string_view name) const {
    int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    // AdvanceLayer holds references into _run and the controller's data while callbacks run; a
    // swap from a callback would leave them dangling.
    if (_advancing) {
        Log::Error("Animator on '" + GetSceneObject().Name() + "': the controller cannot change while states change");
        return;
    }
    _controller = std::move(controller);
    // Drops all parameter values, weights and states, even if the same controller is set again.
    _run = Run{};
}

// The way to reach up-to-date run data. It compares controller pointers, so a controller loaded
// straight into the field is picked up as well. Code that reads _run directly relies on a caller
// having come through here.
Animator::Run& Animator::Runtime() const {
    if (_run.builtFor != _controller.get()) {
        _run = Run{};
        Build(_run);
    }
    return _run;
}

void Animator::Build(Run& run) const {
    run.builtFor = _controller.get();
    if (!_controller) {
        return;
    }
    for (const auto& p : _controller->Parameters()) {
        // Keyed by the name's hash; if two parameters share a key, the first one stays.
        run.parameters.try_emplace(StringToHash(p.name),
                                   Parameter{p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (const auto& layer : _controller->Layers()) {
        LayerRun& lr = run.layers.emplace_back();
        lr.weight = std::clamp(layer.defaultWeight, 0.0f, 1.0f);
        for (const auto& state : layer.states) {
            // Both lists follow the order of layer.states, so one state index works in all three.
            lr.fullPathHashes.push_back(StringToHash(layer.name + "." + state.name));
            lr.behaviours.push_back(MakeBehaviours(state));
        }
    }
}

// Makes fresh instances for this animator, so behaviours with state of their own aren't shared
// between animators using one controller. An unknown type, or one that isn't a behaviour, is
// logged and left out.
std::vector<std::shared_ptr<StateMachineBehaviour>> Animator::MakeBehaviours(const AnimatorState& state) const {
    std::vector<std::shared_ptr<StateMachineBehaviour>> made;
    for (const auto& spec : state.behaviours) {
        auto behaviour = std::dynamic_pointer_cast<StateMachineBehaviour>(TypeRegistry::CreateAsset(spec.type));
        if (behaviour == nullptr) {
            Log::Error("Animator on '" + GetSceneObject().Name() + "': '" + spec.type + "' on state '" + state.name +
                       "' is not a registered state machine behaviour");
            continue;
        }
        behaviour->SetName(spec.type);
        const TypeInfo* info = TypeRegistry::Find(spec.type);
        LoadContext context("behaviour '" + spec.type + "' of animator state '" + state.name + "'");
        info->ReadFields(info->fromAsset(behaviour.get()), spec.fields, context);
        made.push_back(std::move(behaviour));
    }
    return made;
}

// Logs once per id, so a wrong call made every frame doesn't flood the log. Later messages under
// the same id are dropped, even with other text.
void Animator::Warn(int id, const std::string& message) const {
    if (_warned.insert(id).second) {
        Log::Warning("Animator on '" + GetSceneObject().Name() + "': " + message);
    }
}

// The common lookup behind the parameter getters and setters. It returns null after a warning if
// there is no controller, no such id or the type doesn't fit; setters then do nothing and getters
// return false or 0. The pointer is good only until the run is rebuilt.
Animator::Parameter* Animator::Find(int id, bool (*accepts)(Type), const char* wanted) const {
    Run& run = Runtime();
    if (!_controller) {
        Warn(0, "no controller");
        return nullptr;
    }
    auto it = run.parameters.find(id);
    if (it == run.parameters.end()) {
        Warn(id, "no parameter with id " + std::to_string(id));
        return nullptr;
    }
    if (!accepts(it->second.type)) {
        Warn(id, "parameter '" + it->second.name + "' is not a " + wanted);
        return nullptr;
    }
    return &it->second;
}

void Animator::SetBool(int id, bool value) {
    if (Parameter* p = Find(id, IsBool, "bool")) {
        p->b = value;
    }
}

void Animator::SetFloat(int id, float value) {
    if (Parameter* p = Find(id, IsFloat, "float")) {
        p->f = value;
    }
}

void Animator::SetInteger(int id, int value) {
    if (Parameter* p = Find(id, IsInt, "int")) {
        p->i = value;
    }
}

// Stays set until ResetTrigger or until a transition with a condition on it begins.
void Animator::SetTrigger(int id) {
    if (Parameter* p = Find(id, IsTrigger, "trigger")) {
        p->b = true;
    }
}

void Animator::ResetTrigger(int id) {
    if (Parameter* p = Find(id, IsTrigger, "trigger")) {
        p->b = false;
    }
}

bool Animator::GetBool(int id) const {
    const Parameter* p = Find(id, IsBoolOrTrigger, "bool");
    return p != nullptr && p->b;
}

float Animator::GetFloat(int id) const {
    const Parameter* p = Find(id, IsFloat, "float");
    return p != nullptr ? p->f : 0.0f;
}

int Animator::GetInteger(int id) const {
    const Parameter* p = Find(id, IsInt, "int");
    return p != nullptr ? p->i : 0;
}

bool Animator::HasParameter(int id) const {
    return Runtime().parameters.contains(id);
}

// Checks the index and refreshes the run. A result other than null also means that a controller
// exists, which lets callers go on to LayerData.
const Animator::LayerRun* Animator::Layer(int layer) const {
    Run& run = Runtime();
    if (layer < 0 || layer >= static_cast<int>(run.layers.size())) {
        Warn(layer, "no layer " + std::to_string(layer));
        return nullptr;
    }
    return &run.layers[static_cast<std::size_t>(layer)];
}

// Needs a controller and a valid index; neither is checked here.
const AnimatorControllerLayer& Animator::LayerData(int layer) const {
    return _controller->Layers()[static_cast<std::size_t>(layer)];
}

int Animator::LayerCount() const {
    return static_cast<int>(Runtime().layers.size());
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < LayerCount(); ++i) {
        if (LayerData(i).name == layerName) {
            return i;
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const LayerRun* lr = Layer(layer);
    return lr != nullptr ? lr->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (Layer(layer) != nullptr) {
        // Written through _run because Layer gives out a const pointer; that call has already
        // brought _run up to date. Advance doesn't read the weight.
        _run.layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

bool Animator::HasState(int layer, int stateNameHash) const {
    return Layer(layer) != nullptr && _controller->FindState(layer, stateNameHash) >= 0;
}

bool Animator::IsInTransition(int layer) const {
    const LayerRun* lr = Layer(layer);
    return lr != nullptr && lr->next >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const LayerRun* lr = Layer(layer);
    if (lr == nullptr || LayerData(layer).states.empty()) {
        return {};
    }
    // During a blend this is still the state being left; the one being entered comes from
    // GetNextAnimatorStateInfo.
    if (lr->current >= 0) {
        return Info(layer, lr->current, lr->time);
    }
    // Before the first advance no state has been entered, so this reports the one that will be:
    // the requested state, or else the default.
    return Info(layer, lr->playPending ? lr->playState : LayerData(layer).defaultStateIndex, 0.0);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const LayerRun* lr = Layer(layer);
    return lr != nullptr && lr->next >= 0 ? Info(layer, lr->next, lr->nextTime) : AnimatorStateInfo{};
}

// Indexes without checks, so layer and state must be valid and the run current.
AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
    const AnimatorState& s = LayerData(layer).states[static_cast<std::size_t>(state)];
    AnimatorStateInfo info;
    info.shortNameHash = s.nameHash;
    info.fullPathHash = _run.layers[static_cast<std::size_t>(layer)].fullPathHashes[static_cast<std::size_t>(state)];
    info.normalizedTime = static_cast<float>(time);
    info.length = StateLength(s);
    info.speed = s.speed;
    if (!s.speedParameter.empty()) {
        auto it = _run.parameters.find(s.speedParameterHash);
        // A speed parameter that the controller lacks counts as 1, leaving the speed unchanged.
        info.speedMultiplier = it != _run.parameters.end() ? it->second.f : 1.0f;
    }
    info.loop = s.loop;
    return info;
}

// Only records a request for the next Advance; a second call for the same layer before then
// replaces the first. A negative layer searches all layers in order and takes the first that has
// the state.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Run& run = Runtime();
    if (!_controller) {
        Warn(0, "no controller");
        return;
    }
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? static_cast<int>(run.layers.size()) - 1 : layer;
    for (int i = first; i <= last && i < static_cast<int>(run.layers.size()); ++i) {
        int state = _controller->FindState(i, stateNameHash);
        if (state >= 0) {
            LayerRun& lr = run.layers[static_cast<std::size_t>(i)];
            lr.playPending = true;
            lr.playState = state;
            lr.playTime = normalizedTime;
            return;
        }
    }
    Log::Warning("Animator on '" + GetSceneObject().Name() + "': no state with id " + std::to_string(stateNameHash) +
                 (layer < 0 ? std::string() : " in layer " + std::to_string(layer)) + " to play");
}

void Animator::LateUpdate() {
    Advance(Time::DeltaTime());
}

void Animator::Advance(float deltaTime) {
    Run& run = Runtime();
    if (!_controller) {
        return;
    }
    // Blocks SetController during the callbacks. Notify catches what behaviours throw, so such an
    // exception can't leave the flag set.
    _advancing = true;
    for (int i = 0; i < static_cast<int>(run.layers.size()); ++i) {
        AdvanceLayer(i, deltaTime);
    }
    _advancing = false;
}

void Animator::AdvanceLayer(int layer, float deltaTime) {
    LayerRun& lr = _run.layers[static_cast<std::size_t>(layer)];
    if (LayerData(layer).states.empty()) {
        return;
    }
    // A pending play goes first, so a Play made before the first advance skips the default state
    // altogether, without an enter or exit for it.
    if (lr.playPending) {
        ApplyPlay(layer);
    } else if (lr.current < 0) {
        lr.current = LayerData(layer).defaultStateIndex;
        lr.time = 0.0;
        Notify(layer, lr.current, lr.time, true);
    }
    double before = lr.time;
    // Time counts in passes of the state: a 4-second clip at state speed 2 gains 0.25 in a step of
    // 0.5 seconds. It isn't wrapped, so a loop's third pass runs from 2 to 3.
    lr.time += Rate(layer, lr.current) * deltaTime;
    if (lr.next >= 0) {
        lr.nextTime += Rate(layer, lr.next) * deltaTime;
        // The blend runs on the animator's speed alone, not the states' speeds. The absolute value
        // lets it finish when playing backwards; at speed 0 it stands still.
        lr.blendElapsed += deltaTime * std::fabs(_speed);
        if (lr.blendElapsed >= lr.blendDuration) {
            FinishTransition(layer);
        }
        // No transition is looked for during a blend, nor in the step that ends it.
        return;
    }
    if (const AnimatorStateTransition* t = PickTransition(layer, before, lr.time)) {
        BeginTransition(layer, *t);
    }
}

void Animator::ApplyPlay(int layer) {
    LayerRun& lr = _run.layers[static_cast<std::size_t>(layer)];
    // Cleared before any callback runs, so a Play made inside one still counts for the next
    // advance.
    lr.playPending = false;
    // Ends a running blend at once to keep enters and exits paired. Playing Jump while Idle blends
    // into Run gives Idle exit, Run exit, Jump enter.
    if (lr.next >= 0) {
        FinishTransition(layer);
    }
    // Negative infinity as the time means "keep going": the state isn't restarted if it is already
    // current, and starts at 0 otherwise. With any finite time, playing the current state exits
    // and enters it again.
    bool keep = std::isinf(lr.playTime) && lr.playTime < 0.0f;
    if (keep && lr.playState == lr.current) {
        return;
    }
    if (lr.current >= 0) {
        Notify(layer, lr.current, lr.time, false);
    }
    lr.current = lr.playState;
    lr.time = keep ? 0.0 : static_cast<double>(lr.playTime);
    Notify(layer, lr.current, lr.time, true);
}

// Passes per second. The sign carries through, so a negative speed runs time backwards.
double Animator::Rate(int layer, int state) const {
    AnimatorStateInfo info = Info(layer, state, 0.0);
    return static_cast<double>(_speed) * info.speed * info.speedMultiplier / info.length;
}

// The first transition that passes wins: any-state transitions before the state's own, each in
// list order. Exit times of both kinds are measured on the current state.
const AnimatorStateTransition* Animator::PickTransition(int layer, double before, double now) const {
    const AnimatorControllerLayer& data = LayerData(layer);
    int current = _run.layers[static_cast<std::size_t>(layer)].current;
    const AnimatorState& state = data.states[static_cast<std::size_t>(current)];
    for (const auto& t : data.anyStateTransitions) {
        // Without this check, an any-state transition whose conditions stay true would restart its
        // own destination on each step.
        if ((t.destinationIndex != current || t.canTransitionToSelf) && Passes(t, state.loop, before, now)) {
            return &t;
        }
    }
    for (const auto& t : state.transitions) {
        if (Passes(t, state.loop, before, now)) {
            return &t;
        }
    }
    return nullptr;
}

// Exit time and all conditions must hold together. With neither, the transition passes at once; a
// condition on a missing parameter fails it.
bool Animator::Passes(const AnimatorStateTransition& t, bool loop, double before, double now) const {
    if (t.hasExitTime && !ExitTimeReached(loop, t.exitTime, before, now)) {
        return false;
    }
    return std::all_of(t.conditions.begin(), t.conditions.end(), [this](const AnimatorCondition& c) {
        auto it = _run.parameters.find(c.parameterHash);
        return it != _run.parameters.end() && Holds(c, it->second);
    });
}

void Animator::BeginTransition(int layer, const AnimatorStateTransition& t) {
    // Uses up the triggers of the chosen transition only. This happens before the callbacks, so a
    // trigger set again in OnStateEnter is kept for later.
    for (const auto& c : t.conditions) {
        if (auto it = _run.parameters.find(c.parameterHash);
            it != _run.parameters.end() && it->second.type == Type::Trigger) {
            it->second.b = false;
        }
    }
    LayerRun& lr = _run.layers[static_cast<std::size_t>(layer)];
    // An instant change exits the old state before entering the new one. A blend does it the other
    // way round: the new state is entered now, the old one exits when the blend ends.
    if (t.duration <= 0.0f) {
        Notify(layer, lr.current, lr.time, false);
        lr.current = t.destinationIndex;
        lr.time = 0.0;
        Notify(layer, lr.current, lr.time, true);
        return;
    }
    lr.next = t.destinationIndex;
    lr.nextTime = 0.0;
    lr.blendElapsed = 0.0f;
    lr.blendDuration = t.duration;
    Notify(layer, lr.next, lr.nextTime, true);
}

void Animator::FinishTransition(int layer) {
    LayerRun& lr = _run.layers[static_cast<std::size_t>(layer)];
    // Saved before the swap, because the exit callback must get the old state and its time. The
    // new state keeps the time it gained while blending.
    int source = lr.current;
    double sourceTime = lr.time;
    lr.current = lr.next;
    lr.time = lr.nextTime;
    lr.next = -1;
    Notify(layer, source, sourceTime, false);
}

// Calls each behaviour of the state with the same info. An exception is logged and the remaining
// behaviours still get their call.
void Animator::Notify(int layer, int state, double time, bool enter) {
    AnimatorStateInfo info = Info(layer, state, time);
    // A copy: the behaviours stay alive even if a callback reaches back into this animator.
    auto behaviours = _run.layers[static_cast<std::size_t>(layer)].behaviours[static_cast<std::size_t>(state)];
    for (const auto& behaviour : behaviours) {
        try {
            if (enter) {
                behaviour->OnStateEnter(*this, info, layer);
            } else {
                behaviour->OnStateExit(*this, info, layer);
            }
        } catch (...) {
            Log::Exception(std::current_exception(), "Exception in " + behaviour->Name() +
                                                         (enter ? ".OnStateEnter" : ".OnStateExit") + " on '" +
                                                         GetSceneObject().Name() + "'");
        }
    }
}

// Makes the controller and playback speed loadable from scene data; the run data isn't registered.
void Animator::RegisterType() {
    TypeBuilder<Animator>("Animator").Field("controller", &Animator::_controller).Field("speed", &Animator::_speed);
}

}  // namespace engine
