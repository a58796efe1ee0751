/*
 * Drives an Animator through fixed 1/30 s steps and checks which states it enters, leaves and
 * reports. The fixture loads one controller from an in-memory document and puts it on a single
 * object; the tests then set parameters or call Play, advance with Step, and read the state info
 * back. A behaviour placed on the states writes enter and exit lines to a journal, so the order of
 * callbacks can be compared as a list of strings. Requests take effect during a step, so
 * assertions on a new state come after one.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Notes every enter and exit of the states it sits on.
class JournalBehaviour : public StateMachineBehaviour {
public:
    // Static because the behaviours are created from the controller's document, which leaves a
    // test no chance to hand each instance a pointer. The callbacks use it unchecked, so it must
    // be set before a state can be entered.
    static inline Journal* journal = nullptr;
    std::string label;

    void OnStateEnter(Animator&, const AnimatorStateInfo&, int layer) override {
        // Only layers above 0 are marked, so the base layer gives "enter Idle" and the second
        // layer "enter Wave (layer 1)". Exits carry no layer.
        journal->push_back("enter " + label + (layer > 0 ? " (layer " + std::to_string(layer) + ")" : ""));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { journal->push_back("exit " + label); }
};

constexpr int kRunHash = Animator::StringToHash("Run");

// Idle -Moving-> Run -Jump-> Jump -exit time, 0.15 s blend-> Run; any state -State == 2-> Hit.
const char* kController = R"({
  "type": "AnimatorController",
  "fields": {
    "parameters": [
      {"name": "Moving", "type": "Bool"}, {"name": "Jump", "type": "Trigger"},
      {"name": "Speed", "type": "Float", "defaultFloat": 1}, {"name": "State", "type": "Int"}],
    "layers": [
      {"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Hit", "clip": "clips/second",
         "behaviours": [{"type": "JournalBehaviour", "fields": {"label": "Hit"}}]},
        {"name": "Idle", "clip": "clips/second", "loop": true,
         "behaviours": [{"type": "JournalBehaviour", "fields": {"label": "Idle"}}],
         "transitions": [{"destination": "Run", "conditions": [{"parameter": "Moving", "mode": "If"}]}]},
        {"name": "Run", "clip": "clips/second", "loop": true, "speedParameter": "Speed",
         "behaviours": [{"type": "JournalBehaviour", "fields": {"label": "Run"}}],
         "transitions": [{"destination": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]}]},
        {"name": "Jump", "clip": "clips/jump",
         "behaviours": [{"type": "JournalBehaviour", "fields": {"label": "Jump"}}],
         "transitions": [{"destination": "Run", "hasExitTime": true, "exitTime": 1, "duration": 0.15}]}],
       "anyStateTransitions": [
         {"destination": "Hit", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 2}]}]},
      {"name": "Upper", "defaultWeight": 0, "states": [
        {"name": "Wave", "behaviours": [{"type": "JournalBehaviour", "fields": {"label": "Wave"}}]}]}]
  }})";

class AnimatorTest : public testsupport::EngineTest {
protected:
    // The order matters: the behaviour type is registered and the journal set before the
    // controller that names the type is loaded, and the clips are added before the controller that
    // refers to them.
    AnimatorTest() {
        RegisterEngineTypes();
        TypeBuilder<JournalBehaviour>("JournalBehaviour").Field("label", &JournalBehaviour::label);
        JournalBehaviour::journal = &journal;
        Assets::AddDocument("clips/second",
                            nlohmann::json::parse(R"({"type": "AnimationClip", "fields": {"length": 1}})"));
        Assets::AddDocument("clips/jump",
                            nlohmann::json::parse(R"({"type": "AnimationClip", "fields": {"length": 0.45}})"));
        Assets::AddDocument("animators/runner", nlohmann::json::parse(kController));
        animator = &SceneObject::Create("runner").AddComponent<Animator>();
        animator->SetController(Assets::Load<AnimatorController>("animators/runner"));
    }

    // Asks for the current state, which during a blend is still the source; the destination is
    // read through GetNextAnimatorStateInfo.
    bool In(const char* state, int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }

    Journal journal;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionThatTestsItFires) {
    animator->SetTrigger("Jump");
    // No transition out of Idle tests Jump, so the trigger stays set over these steps, and GetBool
    // can read it like a bool.
    Step(3);
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(animator->GetBool("Jump"));

    animator->SetBool("Moving", true);
    Step();  // one transition a frame: Idle to Run now, Run to Jump next frame
    EXPECT_TRUE(In("Run"));
    Step();
    EXPECT_TRUE(In("Jump"));
    // The transition that tested the trigger has used it up.
    EXPECT_FALSE(animator->GetBool("Jump"));
    // An instant change exits the old state before it enters the new one.
    EXPECT_EQ(journal,
              (Journal{"enter Idle", "enter Wave (layer 1)", "exit Idle", "enter Run", "exit Run", "enter Jump"}));
}

TEST_F(AnimatorTest, AnExitTimeStartsABlendThatEntersFirstAndExitsLast) {
    animator->Play("Jump");
    // Thirteen steps are 13/30 = 0.433 s, just short of the exit time of 1, which is the clip's
    // full 0.45 s.
    Step(13);  // 0.43 s of a 0.45 s clip
    EXPECT_TRUE(In("Jump"));
    EXPECT_FALSE(animator->IsInTransition(0));
    // Drops the entries made while getting into Jump, so the comparisons below cover the blend
    // alone.
    journal.clear();

    // The fourteenth step reaches 14/30 = 0.467 s and passes the exit time. The blend begins: Run
    // is entered, yet Jump stays the current state.
    Step();
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Jump"));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, kRunHash);
    EXPECT_EQ(journal, Journal{"enter Run"});

    // Four steps would be 0.133 s and leave the blend running; five are 0.167 s and end it. Only
    // then is Jump exited.
    Step(5);  // the 0.15 s blend
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Run"));
    // IsName takes the path with the layer name as well as the short name used by In.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Run"));
    EXPECT_EQ(journal, (Journal{"enter Run", "exit Jump"}));
}

TEST_F(AnimatorTest, PlayChangesStateAtTheNextAdvanceAndKeepsACurrentStateUnlessGivenATime) {
    Step();
    animator->Play("Hit");
    // Play has only been noted at this point; the state changes in the next step.
    EXPECT_TRUE(In("Idle"));
    Step(3);
    EXPECT_TRUE(In("Hit"));
    // Hit is already current and no time is given, so this request does nothing: the journal below
    // shows no exit or enter for it.
    animator->Play("Hit");
    Step();
    // With a time given the same state is restarted, which is the second "exit Hit", "enter Hit"
    // pair. The step after it adds 1/30 s of a 1 s clip, so the time reads 0.5 + 0.033.
    animator->Play("Hit", 0, 0.5f);
    Step();
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 1.0f / 30.0f, 1e-4f);
    EXPECT_EQ(journal,
              (Journal{"enter Idle", "enter Wave (layer 1)", "exit Idle", "enter Hit", "exit Hit", "enter Hit"}));

    LogCapture log;
    animator->Play("Nowhere");
    EXPECT_EQ(log.Count(LogLevel::Warning, "to play"), 1);
}

TEST_F(AnimatorTest, AnAnyStateTransitionDoesNotReenterTheStateItLeadsTo) {
    Step();
    animator->SetInteger("State", 2);
    // An int is not used up as a trigger is, so State == 2 holds on every one of these steps.
    // Without the guard against re-entry, Hit would be entered more than once.
    Step(5);
    EXPECT_TRUE(In("Hit"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "enter Hit"), 1);
}

TEST_F(AnimatorTest, StateTimeFollowsTheScaledDeltaAndEverySpeed) {
    animator->Play("Run");
    animator->SetFloat("Speed", 2.0f);
    // Six steps are 0.2 s; the speed parameter of 2 makes that 0.4 of the 1 s clip.
    Step(6);  // 0.2 s at twice the speed
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);
    animator->SetSpeed(0.5f);
    // The animator's own speed multiplies with the parameter: 0.2 s * 2 * 0.5 adds 0.2, giving
    // 0.6.
    Step(6);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
    Time::SetTimeScale(0.0f);
    // At time scale 0 the steps add nothing, while length and multiplier keep reporting their
    // unscaled values.
    Step(6);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 0.6f, 1e-4f);
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_EQ(info.speedMultiplier, 2.0f);
}

TEST_F(AnimatorTest, LayerWeightsStartFromTheControllerAndStayWithinZeroAndOne) {
    int upper = animator->GetLayerIndex("Upper");
    EXPECT_EQ(upper, 1);
    // The document gives Base no weight and it reads 1; Upper starts from its defaultWeight of 0.
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(upper), 0.0f);
    animator->SetLayerWeight(upper, 0.5f);
    EXPECT_EQ(animator->GetLayerWeight(upper), 0.5f);
    animator->SetLayerWeight(upper, 3.0f);
    EXPECT_EQ(animator->GetLayerWeight(upper), 1.0f);

    LogCapture log;
    // The controller has two layers, so index 7 reads as weight 0 with a warning instead of
    // failing.
    EXPECT_EQ(animator->GetLayerWeight(7), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no layer 7"), 1);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreReportedOnceAndChangeNothing) {
    LogCapture log;
    // Two different mistakes are repeated three times each, and each must be logged once, not
    // three times.
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("Missing", true);
        animator->SetFloat("Moving", 1.0f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "no parameter"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Moving' is not a float"), 1);
    EXPECT_FALSE(animator->GetBool("Moving"));
}

TEST_F(AnimatorTest, AnimatorsFromADocumentEachRunTheirOwnStates) {
    Assets::AddDocument("templates/runner", nlohmann::json::parse(R"({"type": "Template", "object": {
        "name": "Runner", "components": [
          {"type": "Animator", "fields": {"controller": "animators/runner", "speed": 2}}]}})"));
    auto runner = Assets::Load<Template>("templates/runner");
    Animator* first = runner->Instantiate().GetComponent<Animator>();
    // Both objects come from the same loaded template and share its controller asset, so state
    // kept in either asset would show up here as one animator following the other.
    Animator* second = runner->Instantiate().GetComponent<Animator>();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    first->SetBool("Moving", true);
    Step(3);
    EXPECT_EQ(first->Speed(), 2.0f);
    EXPECT_TRUE(first->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_TRUE(second->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Three steps at the document's speed of 2 are 0.1 s * 2 = 0.2, and Idle has gone on
    // undisturbed by the parameter set on the first animator.
    EXPECT_NEAR(second->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, BrokenTransitionsAreDroppedWhenTheControllerLoads) {
    // Capturing must begin before the load, since that is when transitions are checked.
    LogCapture log;
    Assets::AddDocument("animators/broken", nlohmann::json::parse(R"({
      "type": "AnimatorController",
      "fields": {
        "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Go", "type": "Bool"}],
        "layers": [{"name": "Base", "states": [
          {"name": "A", "transitions": [
            {"destination": "Nowhere", "conditions": [{"parameter": "Go", "mode": "If"}]},
            {"destination": "B", "conditions": [{"parameter": "Missing", "mode": "If"}]},
            {"destination": "B", "conditions": [{"parameter": "Speed", "mode": "If"}]},
            {"destination": "B"},
            {"destination": "B", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
          {"name": "B"}]}]
      }})"));
    auto controller = Assets::Load<AnimatorController>("animators/broken");
    ASSERT_NE(controller, nullptr);
    // The four are an unknown destination, an unknown parameter, a float tested with If, and a
    // transition with neither condition nor exit time. The fifth, on the bool Go, is the one that
    // remains.
    EXPECT_EQ(log.Count(LogLevel::Error, "the transition is dropped"), 4);
    EXPECT_EQ(controller->Layers()[0].states[0].transitions.size(), 1u);
}

}  // namespace
}  // namespace engine
