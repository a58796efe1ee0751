/*
 * Checks the state stack through probe states that write each Enter and Exit to a shared journal,
 * together with what TopState answered at that moment. Make builds a manager the way a scene load
 * would, and enabling it triggers the registration and the first push. Tests that care about later
 * moves clear the journal after Make, since the first Enter is already in it.
 */
#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/PlayerData.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

struct Journal {
    std::vector<std::string> lines;
};

// Notes every call and what TopState answered during Enter and Exit.
class ProbeState : public AState {
public:
    ProbeState(Journal* journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    void Enter(AState* from) override { Note("enter", from); }
    void Exit(AState* to) override { Note("exit", to); }
    void Tick() override { ++ticks; }
    std::string GetName() override { return _name; }
    void OnBackKey() override { ++backKeys; }

    int ticks = 0;
    int backKeys = 0;

private:
    // Uses manager without a null check: RegisterStates calls SetManager on a state before the
    // first push can reach its Enter.
    void Note(const char* what, AState* other) {
        AState* top = manager->TopState();
        _journal->lines.push_back(_name + "." + what + "(" + (other ? other->GetName() : "none") + ") top=" +
                                  (top ? top->GetName() : "none"));
    }
    Journal* _journal;
    std::string _name;
};

class GameManagerTest : public testsupport::EngineTest {
protected:
    ~GameManagerTest() override { PlayerData::Destroy(); }

    // Builds the manager disabled, fills its list, then enables it (as a scene load would).
    GameManager& Make(const std::vector<std::string>& names, bool tutorialDone) {
        // A fresh profile keeps tutorialDone from leaking between calls. The manager's OnEnable
        // calls Create again, and the tests rely on that keeping the value set here.
        PlayerData::Destroy();
        PlayerData::Create();
        PlayerData::instance()->tutorialDone = tutorialDone;
        engine::SceneObject& object = engine::SceneObject::Create("GameManager");
        // Inactive before the component is added, so OnEnable does not run while _states is still
        // empty.
        object.SetActive(false);
        auto& manager = object.AddComponent<GameManager>();
        for (const auto& name : names) {
            auto& state = engine::SceneObject::Create(name, &object.GetTransform()).AddComponent<ProbeState>(&journal, name);
            manager._states.emplace_back(&state);
            states.push_back(&state);
        }
        // Runs OnEnable, and with it the first push, now that the list is filled.
        object.SetActive(true);
        return manager;
    }

    Journal journal;
    std::vector<ProbeState*> states;
};

TEST_F(GameManagerTest, FirstStateDependsOnTheTutorial) {
    GameManager& menuFirst = Make({"Loadout", "Game"}, true);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"Loadout.enter(none) top=none"});
    EXPECT_EQ(menuFirst.TopState(), states[0]);
    EXPECT_EQ(GameManager::Instance(), &menuFirst);

    journal.lines.clear();
    // Make appends to this list, so without the clear the indices would still point at the first
    // manager's states.
    states.clear();
    GameManager& runFirst = Make({"Loadout", "Game"}, false);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"Game.enter(none) top=none"});
    EXPECT_EQ(runFirst.TopState()->GetName(), "Game");
}

TEST_F(GameManagerTest, SwitchExitsTheOldThenEntersTheNewWithNeitherOnTop) {
    GameManager& manager = Make({"Loadout", "Game"}, true);
    journal.lines.clear();
    manager.SwitchState("Game");
    // SwitchState pops Loadout before the transition and pushes Game after it, hence "none" on top
    // in both lines.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Loadout.exit(Game) top=none", "Game.enter(Loadout) top=none"}));
    EXPECT_EQ(manager.TopState(), states[1]);
    Step(2);
    EXPECT_EQ(states[1]->ticks, 2);
    EXPECT_EQ(states[0]->ticks, 0);
}

TEST_F(GameManagerTest, UnknownNamesAndLonePopsChangeNothing) {
    GameManager& manager = Make({"Loadout", "Game"}, true);
    journal.lines.clear();
    engine::LogCapture capture;
    manager.SwitchState("Nowhere");
    manager.PopState();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Can't find the state named Nowhere"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Can't pop states, only one in stack."), 1);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(manager.TopState(), states[0]);
    Step();
    EXPECT_EQ(states[0]->ticks, 1);
}

TEST_F(GameManagerTest, EmptyListPushesNothingAndDuplicateNamesEndRegistration) {
    GameManager& empty = Make({}, true);
    EXPECT_EQ(empty.TopState(), nullptr);
    // Update has to cope with an empty stack, where TopState is null.
    Step();

    engine::LogCapture capture;
    GameManager& clashing = Make({"Loadout", "Game", "Game"}, true);
    // The exception thrown in OnEnable shows up as a logged error and does not reach the test. The
    // third state fails to enter the map, so the first push is never made and TopState stays null.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "An item with the same key has already been added. Key: Game"), 1);
    EXPECT_EQ(clashing.TopState(), nullptr);
    EXPECT_EQ(states[1]->Manager(), &clashing) << "states before the clash keep their manager";
    Step();
    EXPECT_EQ(states[0]->ticks, 0);
}

TEST_F(GameManagerTest, EveryActiveStateHearsTheBackKeyOnItsOwn) {
    Make({"Loadout", "Game"}, true);
    Step();
    engine::Input::QueueKeyTap(engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(states[0]->backKeys, 1);
    // Only Loadout was entered, yet Game counts the key too: hearing it depends on being active,
    // not on the stack.
    EXPECT_EQ(states[1]->backKeys, 1) << "not on top, but active";
}

}  // namespace
}  // namespace game
