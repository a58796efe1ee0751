#pragma once
// AnimatorController: the data asset an Animator runs: parameters, and layers of named states
// joined by transitions. A document:
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "Jumping", "type": "Bool"}, {"name": "Speed", "type": "Float", "defaultFloat": 1}],
//     "layers": [{"name": "Base", "defaultState": "Run", "states": [
//       {"name": "Run", "clip": "animations/run", "loop": true, "speedParameter": "Speed",
//        "transitions": [{"destination": "Jump", "conditions": [{"parameter": "Jumping", "mode": "If"}]}]},
//       {"name": "Jump", "clip": "animations/jump", "behaviours": [{"type": "...", "fields": {}}],
//        "transitions": [{"destination": "Run", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]}],
//       "anyStateTransitions": []}]}}
// A transition needs a condition or an exit time; one with neither, or naming an unknown state
// or parameter, or testing a parameter in a way its type has not, is dropped with an error
// when the asset loads. Condition modes: If and IfNot for bools (If for triggers), Greater and
// Less for floats and ints, Equals and NotEqual for ints.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>  // behaviour documents

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "engine/types/FieldCodec.h"

namespace engine {

enum class AnimatorControllerParameterType : std::uint8_t { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    int parameterHash = 0;  // resolved on load
};

struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalized time of the source state
    float duration = 0.0f;             // seconds; 0 changes state at once
    bool canTransitionToSelf = false;  // any-state transitions only
    int destinationIndex = -1;         // resolved on load
};

// A behaviour as the controller lists it; each animator makes its own instance.
struct StateMachineBehaviourSpec {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter multiplying the speed; empty for none
    bool loop = false;
    std::vector<StateMachineBehaviourSpec> behaviours;
    std::vector<AnimatorStateTransition> transitions;
    int nameHash = 0;            // resolved on load
    int speedParameterHash = 0;  // resolved on load; 0 for none
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    int defaultStateIndex = 0;  // resolved on load
};

class AnimatorController final : public Asset {
public:
    const std::vector<AnimatorControllerParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorControllerLayer>& Layers() const { return _layers; }
    // Index of the state with this name hash in the layer, or -1.
    int FindState(int layer, int nameHash) const;
    const AnimatorControllerParameter* FindParameter(std::string_view name) const;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnLoaded() override;

private:
    void ResolveLayer(AnimatorControllerLayer& layer);
    void ResolveSpeedParameter(const AnimatorControllerLayer& layer, AnimatorState& state) const;
    bool ResolveTransition(const AnimatorControllerLayer& layer, const std::string& from,
                           AnimatorStateTransition& t) const;
    bool CheckCondition(const std::string& where, AnimatorCondition& condition) const;

    std::vector<AnimatorControllerParameter> _parameters;
    std::vector<AnimatorControllerLayer> _layers;
};

template <>
struct FieldCodec<StateMachineBehaviourSpec> {
    static void Read(const nlohmann::json& v, StateMachineBehaviourSpec& out, LoadContext&) {
        if (!v.is_object() || !v.contains("type") || !v["type"].is_string()) {
            throw FieldError("expected a behaviour {\"type\": \"<name>\", \"fields\": {...}}");
        }
        out.type = v["type"].get<std::string>();
        out.fields = v.value("fields", nlohmann::json::object());
    }
};

template <>
struct EnumNames<AnimatorControllerParameterType> {
    using E = AnimatorControllerParameterType;
    static constexpr std::array<std::pair<E, std::string_view>, 4> values{
        {{E::Float, "Float"}, {E::Int, "Int"}, {E::Bool, "Bool"}, {E::Trigger, "Trigger"}}};
};

template <>
struct EnumNames<AnimatorConditionMode> {
    using E = AnimatorConditionMode;
    static constexpr std::array<std::pair<E, std::string_view>, 6> values{{{E::If, "If"},
                                                                           {E::IfNot, "IfNot"},
                                                                           {E::Greater, "Greater"},
                                                                           {E::Less, "Less"},
                                                                           {E::Equals, "Equals"},
                                                                           {E::NotEqual, "NotEqual"}}};
};

}  // namespace engine
