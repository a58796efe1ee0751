#pragma once
// Animator: runs an AnimatorController on its object: named parameters, and per layer one
// current state whose time advances and whose transitions fire on parameter conditions and
// exit times. It moves no pose; the game reads the states and times and reacts to them, and
// state behaviours run as states are entered and exited.
//
// The animator advances once per frame in LateUpdate, after every Update and resumed routine,
// so parameters set anywhere in a frame take effect in that frame. It advances by the scaled
// delta times its Speed(), the state's speed and the state's speed parameter. One transition at
// most starts per layer and frame; a trigger stays set until a transition that tests it fires
// or ResetTrigger. Play takes effect when the animator next advances.
//
// Parameters and states are addressed by name or by id; compute ids once with StringToHash.

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator final : public Component {
public:
    // For Play: stay where the state stands when it is already current, else start it at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // A 32-bit FNV-1a hash of the name; the same name always gives the same id.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }
    // Starts over: parameters at their defaults, each layer to enter its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    void SetBool(int id, bool value);
    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    // GetBool also tells whether a trigger is set.
    bool GetBool(int id) const;
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    bool HasParameter(int id) const;

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    // `layer` -1: the first layer that has the state. A transition under way is finished first.
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }

    int LayerCount() const;
    int GetLayerIndex(std::string_view layerName) const;  // -1 when there is none
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to 0..1
    bool HasState(int layer, int stateNameHash) const;
    // Before the first advance: the state the layer will start in, at time 0.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the transition under way, or an empty info (hash 0).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void LateUpdate() override;

private:
    struct Parameter {
        std::string name;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int current = -1;   // -1 until the layer first advances
        double time = 0.0;  // normalized
        int next = -1;      // destination of a transition under way
        double nextTime = 0.0;
        float blendElapsed = 0.0f;
        float blendDuration = 0.0f;
        float weight = 1.0f;
        bool playPending = false;
        int playState = -1;
        float playTime = kKeepTime;
        std::vector<int> fullPathHashes;
        std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>> behaviours;  // per state
    };
    // Built from the controller the first time it is needed, and again when it changes.
    struct Run {
        const AnimatorController* builtFor = nullptr;
        std::unordered_map<int, Parameter> parameters;
        std::vector<LayerRun> layers;
    };

    Run& Runtime() const;
    void Build(Run& run) const;
    std::vector<std::shared_ptr<StateMachineBehaviour>> MakeBehaviours(const AnimatorState& state) const;
    Parameter* Find(int id, bool (*accepts)(AnimatorControllerParameterType), const char* wanted) const;
    const LayerRun* Layer(int layer) const;
    const AnimatorControllerLayer& LayerData(int layer) const;
    void Warn(int id, const std::string& message) const;

    void Advance(float deltaTime);
    void AdvanceLayer(int layer, float deltaTime);
    void ApplyPlay(int layer);
    const AnimatorStateTransition* PickTransition(int layer, double before, double now) const;
    bool Passes(const AnimatorStateTransition& t, bool loop, double before, double now) const;
    void BeginTransition(int layer, const AnimatorStateTransition& t);
    void FinishTransition(int layer);
    double Rate(int layer, int state) const;
    AnimatorStateInfo Info(int layer, int state, double time) const;
    void Notify(int layer, int state, double time, bool enter);

    std::shared_ptr<AnimatorController> _controller;
    float _speed = 1.0f;
    mutable Run _run;
    mutable std::set<int> _warned;  // ids already reported, so a per-frame call logs once
    bool _advancing = false;
};

}  // namespace engine
