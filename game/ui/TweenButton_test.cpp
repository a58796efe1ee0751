/*
 * Loads a small scene holding one button and checks its state set, its state animations and its
 * two click events together. Each test calls Load first and steps a frame when it needs a started
 * button, because nothing plays before the start. Input arrives in two ways: the UI test driver
 * sends whole clicks by object path, while Press and Release call the pointer handlers directly
 * and so can stop halfway through a click. Results are read from the button's state queries, the
 * click counters and a text that names the playing animations.
 */
#include "game/ui/TweenButton.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestDriver.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using State = TweenButton::State;

// Kept in enum order, because Playing pairs these names with the animations by index. The same
// strings serve as dictionary keys and as names of the child objects.
const char* const kStates[] = {"Normal", "Selected", "Highlighted", "Pressed", "Disabled"};

// Nests Canvas, Panel and Button, with a CanvasGroup on each of the two upper objects, so a test
// can close either one. The button's 100 by 100 size gives the driver something to hit.
nlohmann::json ButtonScene(bool interactable) {
    nlohmann::json animations = nlohmann::json::array();
    nlohmann::json children = nlohmann::json::array();
    for (const char* state : kStates) {
        // The reference resolves through the child's id: the entry for Pressed points to
        // "animPressed", the id given to the child built in the same pass.
        animations.push_back({{"Key", state}, {"Value", {{"ref", std::string("anim") + state}}}});
        children.push_back({{"id", std::string("anim") + state},
                            {"name", state},
                            {"components", {{{"type", "TweenAnimation"}, {"fields", {{"endValue", {2, 2, 2}}}}}}}});
    }
    return {{"type", "Scene"},
            {"objects",
             {{{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}, {{"type", "CanvasGroup"}}}},
               {"children",
                {{{"name", "Panel"},
                  {"components", {{{"type", "RectTransform"}}, {{"type", "CanvasGroup"}}}},
                  {"children",
                   {{{"name", "Button"},
                     {"components",
                      {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {100, 100}}}}},
                       {{"type", "Image"}},
                       {{"type", "TweenButton"},
                        {"fields", {{"_interactable", interactable}, {"_stateAnimations", animations}}}}}},
                     {"children", children}}}}}}}}}}};
}

class TweenButtonTest : public testsupport::EngineTest {
protected:
    // The types must be registered before Load, which builds components from their names in the
    // scene data. The screen size is shared state, so the destructor resets it.
    TweenButtonTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        engine::Screen::SetSize(400, 400);
    }
    ~TweenButtonTest() override { engine::Screen::Reset(); }

    // Returns before any frame has run, so the button is not ready until the test steps. Call it
    // once per test: a second call would append five more animations and push Playing past the end
    // of kStates.
    TweenButton& Load(bool interactable = true) {
        engine::Assets::AddDocument("scenes/Buttons", ButtonScene(interactable));
        engine::SceneManager::LoadSceneNow("Buttons");
        button = engine::UiTestDriver::Find("Canvas/Panel/Button")->GetComponent<TweenButton>();
        button->OnClick().Add([this] { ++clicks; });
        button->OnInvalidClick().Add([this] { ++invalidClicks; });
        for (const char* state : kStates) {
            animations.push_back(button->GetTransform().Find(state)->GetSceneObject().GetComponent<TweenAnimation>());
        }
        return *button;
    }

    // The states whose animation is playing, in enum order.
    std::string Playing() const {
        // Gives "Normal Pressed" when entries 0 and 3 play, and an empty text when none do.
        std::string playing;
        for (std::size_t i = 0; i < animations.size(); ++i) {
            if (animations[i]->IsPlaying()) {
                playing += (playing.empty() ? "" : " ") + std::string(kStates[i]);
            }
        }
        return playing;
    }

    void Press() {
        // Default event data counts as the primary button, which is why no button is set here or
        // in Release.
        engine::PointerEventData data;
        button->OnPointerDown(data);
    }
    void Release() {
        engine::PointerEventData data;
        button->OnPointerUp(data);
    }

    TweenButton* button = nullptr;
    std::vector<TweenAnimation*> animations;
    int clicks = 0;
    int invalidClicks = 0;
};

TEST_F(TweenButtonTest, OnlyThePrimaryButtonPressesAndClicks) {
    Load();
    Step();
    engine::UiTestDriver driver(GetEngine());

    driver.Click("Canvas/Panel/Button", engine::PointerButton::Right);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());

    // The driver's click ends with a release, which would hide a wrongly accepted press. A lone
    // pointer-down leaves such a press visible in the set.
    engine::PointerEventData right;
    right.button = engine::PointerButton::Right;
    button->OnPointerDown(right);
    EXPECT_FALSE(button->IsPressed());

    EXPECT_TRUE(driver.Click("Canvas/Panel/Button"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(invalidClicks, 0);
    EXPECT_FALSE(button->IsPressed()) << "the release took the press back";
}

TEST_F(TweenButtonTest, DisabledButtonOnlyEditsTheSetAndReportsInvalidClicks) {
    Load(false);
    Step();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(Playing(), "Disabled") << "the first start plays what the set holds";

    // Pressed enters the set next to Disabled, yet the playing animation does not change.
    Press();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(Playing(), "Disabled");
    Release();
    EXPECT_FALSE(button->IsPressed());

    engine::UiTestDriver driver(GetEngine());
    // The click still reaches the button and counts as handled; only the event it raises differs.
    EXPECT_TRUE(driver.Click("Canvas/Panel/Button"));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(invalidClicks, 1);
}

TEST_F(TweenButtonTest, ReleaseWhileHighlightedPlaysOnlyTheHighlight) {
    Load();
    Step();
    EXPECT_EQ(Playing(), "Normal");

    button->StateAdded(State::Highlighted);
    EXPECT_EQ(Playing(), "Normal Highlighted");
    Press();
    EXPECT_EQ(Playing(), "Normal Pressed") << "pressing rewinds the highlight";
    Release();
    // Normal is missing from the expected text: the release brings back the highlight overlay
    // without playing the base state again.
    EXPECT_EQ(Playing(), "Highlighted");
    EXPECT_TRUE(button->IsHighlighted());
}

TEST_F(TweenButtonTest, SelectingWhilePressedDependsOnReadiness) {
    Load();
    Press();  // not started yet: no animation, only the set
    button->StateAdded(State::Highlighted);
    button->SetSelected(true);
    EXPECT_TRUE(button->IsPressed()) << "a button that is not ready only adds the state";
    EXPECT_TRUE(button->Selected());
    EXPECT_EQ(Playing(), "");

    Step();
    // The set holds both Highlighted and Pressed here, and Pressed wins as the overlay, so the
    // highlight does not play.
    EXPECT_EQ(Playing(), "Selected Pressed") << "the start replays the resulting states";
    button->SetSelected(false);
    Release();

    button->SetSelected(false);
    Press();
    button->StateAdded(State::Highlighted);
    // On a ready button, selecting drops both overlays from the set, unlike the same call before
    // the first step.
    button->SetSelected(true);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(button->IsHighlighted());
    EXPECT_EQ(Playing(), "Selected");
    Release();
    EXPECT_EQ(Playing(), "Selected") << "nothing was pressed any more";
}

TEST_F(TweenButtonTest, BecomingInteractablePlaysTheBaseState) {
    Load(false);
    // Selected is added while Disabled is still in the set, so it is the base state once the
    // button opens.
    button->SetSelected(true);
    button->SetInteractable(true);
    EXPECT_EQ(Playing(), "") << "not ready: only Disabled leaves the set";
    Step();
    EXPECT_EQ(Playing(), "Selected");

    button->SetInteractable(false);
    EXPECT_EQ(Playing(), "Disabled");
    button->SetInteractable(true);
    EXPECT_EQ(Playing(), "Selected");

    // Ten frames let the Selected animation run out, so whatever plays later must come from the
    // calls below.
    Step(10);
    EXPECT_EQ(Playing(), "");
    button->GetSceneObject().SetActive(false);
    button->SetSelected(false);
    EXPECT_EQ(Playing(), "") << "while disabled the set changes without animation";
    // Enabling the object again replays the set as it now stands, which is Normal after the silent
    // deselection.
    button->GetSceneObject().SetActive(true);
    EXPECT_EQ(Playing(), "Normal");
}

TEST_F(TweenButtonTest, CanvasGroupsAboveDecideInteraction) {
    Load();
    Step();
    auto* canvas = engine::UiTestDriver::Find("Canvas")->GetComponent<engine::CanvasGroup>();
    auto* panel = engine::UiTestDriver::Find("Canvas/Panel")->GetComponent<engine::CanvasGroup>();

    panel->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable()) << "an enabled, closed group wins over the button's own flag";
    EXPECT_TRUE(button->Interactable());
    panel->SetInteractable(true);
    EXPECT_TRUE(button->IsInteractable());

    canvas->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    // The canvas group is still closed at this point. Only the stop at the panel keeps the walk
    // from reaching it, and the disabled panel itself has no say.
    panel->SetIgnoreParentGroups(true);
    panel->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable()) << "ignore-parent-groups stops the walk even on a disabled group";
}

TEST_F(TweenButtonTest, StatesWithoutARuleAreReportedAndIgnored) {
    Load();
    Step();
    engine::LogCapture log;
    // No enumerator has the value 7, so the log shows the bare number, while Normal below is
    // reported by name.
    button->StateAdded(static_cast<State>(7));
    button->StateRemoved(State::Normal);
    EXPECT_TRUE(log.Contains("[TweenButton] Shouldn't try to add the 7 state"));
    EXPECT_TRUE(log.Contains("[TweenButton] Shouldn't try to remove the Normal state"));
    EXPECT_EQ(button->CurrentStates(), (std::set<State>{State::Normal}));
}

}  // namespace
}  // namespace game
