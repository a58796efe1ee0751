/*
 * Drives a bar of three tabs, built from JSON scene data, and compares the ids heard from
 * OnTabChanged with the Selected state of the tabs' buttons. Load makes the scene and attaches the
 * recorder, the first Step lets the bar start, and taps or direct calls follow. The last test uses
 * the same scene for its separate toggle object.
 */
#include "game/ui/TabsController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTestDriver.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/ui/TweenToggle.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// The tabs carry the ids 10, 11 and 12 in their scene data, which differ from their indices 0, 1
// and 2, so a test can tell whether the controller renumbered them.
nlohmann::json TabScene(bool allowUnselect, bool generateIds) {
    nlohmann::json tabs = nlohmann::json::array();
    nlohmann::json refs = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) {
        std::string id = "tab" + std::to_string(i);
        tabs.push_back({{"id", id},
                        {"name", id},
                        {"components",
                         {{{"type", "TweenButton"}}, {{"type", "TabButton"}, {"fields", {{"_buttonId", 10 + i}}}}}}});
        // Each entry names a child object by its scene id, in the order that later gives the tabs
        // their indices.
        refs.push_back({{"ref", id}});
    }
    return {{"type", "Scene"},
            {"objects",
             {{{"name", "Tabs"},
               {"components",
                {{{"type", "TabsController"},
                  {"fields",
                   {{"_tabButtonList", refs},
                    {"_allowUnselectAllTabs", allowUnselect},
                    {"_generateTabIds", generateIds}}}}}},
               {"children", tabs}},
              {{"name", "Toggle"}, {"components", {{{"type", "TweenButton"}}, {{"type", "TweenToggle"}}}}}}}};
}

class TabsControllerTest : public testsupport::EngineTest {
protected:
    TabsControllerTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
    }

    TabsController& Load(bool allowUnselect, bool generateIds = true) {
        engine::Assets::AddDocument("scenes/Tabs", TabScene(allowUnselect, generateIds));
        engine::SceneManager::LoadSceneNow("Tabs");
        tabs = engine::UiTestDriver::Find("Tabs")->GetComponent<TabsController>();
        // The recorder is attached after loading but before the first Step, so it also hears the
        // change raised during Start.
        tabs->OnTabChanged.Add([this](int id) { changes.push_back(id); });
        return *tabs;
    }
    TabButton& Tab(int index) const { return *tabs->TabButtonList()[static_cast<std::size_t>(index)]; }
    bool ShowsSelected(int index) const { return Tab(index).GetComponent<TweenButton>()->Selected(); }
    // Calls the tab's handler directly, so these tests need no pointer position or TweenButton
    // click.
    void Tap(int index) { Tab(index).OnButtonClicked(); }

    TabsController* tabs = nullptr;
    std::vector<int> changes;
};

// Init notes 2 and ChangeTabSelected replaces it with 1, so the first Step raises 1 alone. After
// that, Init(0) moves the selection without a new entry, and ChangeTabSelected(2) adds the 2.
TEST_F(TabsControllerTest, CallsBeforeTheStartOnlyNoteTheTabToOpen) {
    Load(false);
    tabs->Init(2);
    tabs->ChangeTabSelected(1);
    EXPECT_TRUE(changes.empty());
    Step();
    EXPECT_EQ(changes, std::vector<int>{1}) << "the last call wins and is raised as a click";
    EXPECT_TRUE(ShowsSelected(1));
    EXPECT_FALSE(ShowsSelected(2));

    tabs->Init(0);
    EXPECT_EQ(changes, std::vector<int>{1}) << "Init after the start selects silently";
    EXPECT_TRUE(ShowsSelected(0));
    EXPECT_FALSE(ShowsSelected(1));
    tabs->ChangeTabSelected(2);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
}

TEST_F(TabsControllerTest, TappingTheSelectedTab) {
    struct Case {
        bool allowUnselect;
        bool staysSelected;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.allowUnselect);
        Load(c.allowUnselect);
        Step();
        Tap(1);
        Tap(1);
        EXPECT_EQ(changes, (std::vector<int>{1, 1})) << "the event is raised in both cases";
        EXPECT_EQ(ShowsSelected(1), c.staysSelected);
        EXPECT_EQ(tabs->CurrentTabId().has_value(), c.staysSelected);
        // Both rounds share one fixture, so the first round's {1, 1} would otherwise count in the
        // second.
        changes.clear();
        // The old bar has to go, since the next Load looks its bar up by the same name, "Tabs".
        engine::SceneManager::UnloadScene(tabs->GetSceneObject().GetScene());
        Step();
    }
}

TEST_F(TabsControllerTest, IdsAreIndicesOnlyWhenGenerated) {
    // With numbering off, the tab at index 2 keeps its id of 10 + 2 = 12.
    Load(false, false);
    Step();
    EXPECT_EQ(Tab(2).Id(), 12);
    Tap(2);
    EXPECT_EQ(changes, std::vector<int>{12});
    EXPECT_THROW(tabs->SetTab(2), std::out_of_range) << "2 is no tab's id here";

    tabs->UnselectAll();
    EXPECT_FALSE(tabs->CurrentTabId().has_value());
    EXPECT_FALSE(ShowsSelected(2));
}

TEST_F(TabsControllerTest, ToggleListenersHearTheValueBeforeTheButtonShowsIt) {
    Load(false);
    Step();
    auto* toggle = engine::UiTestDriver::Find("Toggle")->GetComponent<TweenToggle>();
    auto* button = toggle->GetComponent<TweenButton>();
    std::vector<std::pair<bool, bool>> heard;
    // Each entry pairs the value passed to the listener with what the button shows at that moment.
    // The first click gives {true, false} and the second {false, true}, so the button lags one
    // step behind in both directions.
    toggle->AddOnSelect([&](const bool& value) { heard.emplace_back(value, button->Selected()); });

    engine::PointerEventData click;
    button->OnPointerClick(click);
    button->OnPointerClick(click);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
    EXPECT_FALSE(button->Selected());
}

}  // namespace
}  // namespace game
