/*
 * Checks the ladder's order, the next challenge, the player's avatar and the lifetime of the
 * rivals' load, then the rows and the panel that show them. The tests add rivals as addressable
 * assets under one label, set the player's best score and run the tasks by stepping the engine.
 * Rivals have to be added before the first query, since the manager caches what that query loads.
 * The best score may change between queries, because the player's entry is made anew for each
 * ladder.
 */
#include "game/ui/leaderboard/LeaderboardManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/TaskHandle.h"
#include "foundation/FoundationTypes.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "game/GameTypes.h"
#include "game/flow/PlayerData.h"
#include "game/ui/leaderboard/LeaderboardEntryView.h"
#include "game/ui/leaderboard/LeaderboardView.h"
#include "game/ui/leaderboard/LocalUserLeaderboardEntry.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class LeaderboardTest : public testsupport::EngineTest {
protected:
    // Types are registered before assets and components that name them are made. The profile is
    // destroyed and created again so that no high score carries over from an earlier test.
    LeaderboardTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        engine::SceneManager::CreateScene("Main");
        PlayerData::Destroy();
        PlayerData::Create();
        AddAddressable("Avatar", "test/avatar", {{"type", "Sprite"}, {"fields", {{"source", "avatar.png"}}}});
        AddAddressable(LocalUserLeaderboardEntry::kAvatarAddress, "test/avatar-admin",
                       {{"type", "Sprite"}, {"fields", {{"source", "admin.png"}}}});
        foundation::AddressableQueueRunner::EnsureInstance();
        engine::SceneObject& object = engine::SceneObject::Create("Ladder");
        manager = &object.AddComponent<LeaderboardManager>();
        // The label has to match the one AddRival puts on its assets, or the manager's load would
        // not find them.
        manager->_predefinedScores = foundation::AddressableLabel::FromReference("rivals");
    }
    ~LeaderboardTest() override { PlayerData::Destroy(); }

    // Makes an asset with its own address and the shared label, so one load by label brings in
    // every rival added so far. All rivals use the same "Avatar" sprite that the constructor
    // registers.
    void AddRival(const std::string& name, int score) {
        AddAddressable(
            "Rivals/" + name, "test/rivals/" + name,
            {{"type", "PredefinedLeaderboardEntry"},
             {"fields",
              {{"_rewardKey", "reward_" + name}, {"_displayName", name}, {"_score", score}, {"_icon", "Avatar"}}}},
            {"rivals"});
    }

    // Starts the task and steps the engine until it is done, for at most 200 steps. A task that is
    // still running then fails the expectation before its result is read.
    template <class T>
    T Await(engine::Task<T> task) {
        engine::TaskHandle<T> handle = engine::Start(std::move(task));
        StepUntil([&handle] { return handle.IsDone(); }, 200);
        EXPECT_TRUE(handle.IsDone());
        return handle.Result();
    }

    static std::vector<int> Scores(const LeaderboardManager::Ladder& ladder) {
        std::vector<int> scores;
        for (const auto& entry : ladder) {
            scores.push_back(entry->Score());
        }
        return scores;
    }

    // Finds the player by type rather than by score, so it also works when a rival has the same
    // score. The place counts from 1, and 0 means the ladder has no player entry.
    static int PlayerPlace(const LeaderboardManager::Ladder& ladder) {
        for (std::size_t i = 0; i < ladder.size(); ++i) {
            if (dynamic_cast<const LocalUserLeaderboardEntry*>(ladder[i].get()) != nullptr) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    }

    // Passing std::nullopt stores a score without a character, the case in which the player's
    // entry gets no avatar.
    void SetBest(int score, std::optional<std::string> character = "Runner") {
        PlayerData::instance()->SetHighScore({std::move(character), score});
    }

    LeaderboardManager* manager = nullptr;
};

// Against rivals at 900, 500 and 100, a best of 600 passes two of them and takes place 2, while 0
// falls behind all three to place 4. The rivals come from the cache after the first case; only the
// player's score changes.
TEST_F(LeaderboardTest, ThePlayerTakesItsPlaceByScore) {
    AddRival("Orla", 900);
    AddRival("Bram", 100);
    AddRival("Ines", 500);
    struct Case {
        int best;
        int place;
    } cases[] = {{1000, 1}, {600, 2}, {300, 3}, {0, 4}};
    for (const Case& c : cases) {
        SetBest(c.best);
        LeaderboardManager::Ladder ladder = Await(manager->Get());
        EXPECT_EQ(Scores(ladder).size(), 4u);
        EXPECT_EQ(PlayerPlace(ladder), c.place) << "best " << c.best;
        std::vector<int> scores = Scores(ladder);
        // Read from back to front the scores must ascend, which is the same as descending from the
        // front. Equal neighbours would pass too.
        EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend())) << "highest first";
    }
}

// The sort is not stable and equal scores have no further order, so only the scores are fixed; the
// player may come first or second.
TEST_F(LeaderboardTest, ATieMayPlaceThePlayerOnEitherSide) {
    AddRival("Orla", 500);
    AddRival("Bram", 100);
    SetBest(500);
    LeaderboardManager::Ladder ladder = Await(manager->Get());
    EXPECT_EQ(Scores(ladder), (std::vector<int>{500, 500, 100}));
    int place = PlayerPlace(ladder);
    EXPECT_TRUE(place == 1 || place == 2);
}

// The comparison is strict: a score of 100 skips the rival at 100 and yields 500, and 900 leaves
// nobody ahead. Two rivals share 500, so the test compares the score and not which of them is
// returned.
TEST_F(LeaderboardTest, TheNextChallengeIsTheWeakestRivalAhead) {
    AddRival("Bram", 100);
    AddRival("Ines", 500);
    AddRival("Juno", 500);
    AddRival("Orla", 900);
    struct Case {
        int score;
        std::optional<int> next;
    } cases[] = {{50, 100}, {100, 500}, {899, 900}, {900, std::nullopt}};
    for (const Case& c : cases) {
        auto next = Await(manager->FindNextChallenge(c.score));
        if (c.next) {
            ASSERT_NE(next, nullptr) << c.score;
            EXPECT_EQ(next->Score(), *c.next) << c.score;
        } else {
            EXPECT_EQ(next, nullptr) << c.score;
        }
    }
}

TEST_F(LeaderboardTest, ThePlayersEntryHasAnAvatarOnlyWithAHighScoreCharacter) {
    AddRival("Orla", 900);
    SetBest(10, std::nullopt);
    LeaderboardManager::Ladder ladder = Await(manager->Get());
    ASSERT_EQ(ladder.size(), 2u);
    // With 10 points against 900 the player is second, hence index 1.
    EXPECT_EQ(ladder[1]->DisplayName(), "PlayerLeaderboardEntryName");
    EXPECT_TRUE(ladder[1]->Icon().RuntimeKey().empty());
    SetBest(10, "Runner");
    // A new ladder is needed here, because the entry picks its icon once, in its constructor.
    ladder = Await(manager->Get());
    EXPECT_EQ(ladder[1]->Icon().RuntimeKey(), LocalUserLeaderboardEntry::kAvatarAddress);
}

// Two queries must leave a single reference on the label, which shows that the second one used the
// cache. Destroying the manager's object has to bring the count back to 0.
TEST_F(LeaderboardTest, RivalsAreLoadedOnceAndReleasedWithTheManager) {
    AddRival("Orla", 900);
    Await(manager->Get());
    Await(manager->Get());
    EXPECT_EQ(engine::Addressables::ReferenceCount("rivals"), 1);
    engine::Destroy(manager->GetSceneObject());
    Step();
    EXPECT_EQ(engine::Addressables::ReferenceCount("rivals"), 0);
}

class LeaderboardRowsTest : public LeaderboardTest {
protected:
    // Builds a row with score, standing, icon and the three highlights. The player name stays
    // unset, which the row accepts by skipping it.
    LeaderboardEntryView& Row(engine::Transform* parent, const char* name) {
        engine::SceneObject& object = engine::SceneObject::Create(name, parent);
        auto& row = object.AddComponent<LeaderboardEntryView>();
        row._score = &engine::SceneObject::Create("Score", &object.GetTransform()).AddComponent<engine::Text>();
        row._standing = &engine::SceneObject::Create("Standing", &object.GetTransform()).AddComponent<engine::Text>();
        row._icon = &engine::SceneObject::Create("Icon", &object.GetTransform()).AddComponent<engine::Image>();
        for (auto* highlight : {&row._whenLocalPlayer, &row._whenWinner, &row._whenNeutral}) {
            engine::SceneObject& shown = engine::SceneObject::Create("Highlight", &object.GetTransform());
            // Highlights start switched off, so whatever Highlight reports later was switched on
            // by a bind.
            shown.SetActive(false);
            *highlight = shown;
        }
        return row;
    }

    // Joins the names of all highlights that are on, each followed by a space, so two lit at once
    // would show up as a longer string and fail the comparison.
    static std::string Highlight(const LeaderboardEntryView& row) {
        std::string on;
        on += row._whenLocalPlayer->ActiveSelf() ? "player " : "";
        on += row._whenWinner->ActiveSelf() ? "winner " : "";
        on += row._whenNeutral->ActiveSelf() ? "neutral " : "";
        return on;
    }
};

// Seven rivals score 100 to 700 and the player 650, so the three rows must show 700, 650 and 600
// out of eight entries. Each row falls into a different highlight case.
TEST_F(LeaderboardRowsTest, ThreeRowsShowTheThreeHighestAndTheirHighlights) {
    for (int i = 0; i < 7; ++i) {
        AddRival("Rival" + std::to_string(i), 100 * (i + 1));
    }
    SetBest(650);
    engine::SceneObject& panel = engine::SceneObject::Create("Panel");
    auto& view = panel.AddComponent<LeaderboardView>();
    engine::SceneObject& root = engine::SceneObject::Create("Rows", &panel.GetTransform());
    view._entriesRoot = &root.AddComponent<engine::RectTransform>();
    std::vector<LeaderboardEntryView*> rows;
    for (const char* name : {"A", "B", "C"}) {
        rows.push_back(&Row(&root.GetTransform(), name));
    }
    panel.SetActive(false);
    view.Open();
    EXPECT_TRUE(LeaderboardView::IsVisible());
    // Rows are bound in child order, so once the third has an entry the first two have theirs. The
    // extra steps after this give the icon loads time to finish.
    StepUntil([&] { return rows[2]->Entry() != nullptr; }, 100);
    Step(3);
    EXPECT_EQ(rows[0]->_score->GetText(), "700");
    EXPECT_EQ(rows[1]->_score->GetText(), "650");
    EXPECT_EQ(rows[2]->_score->GetText(), "600");
    EXPECT_EQ(rows[0]->_standing->GetText(), "1");
    EXPECT_EQ(Highlight(*rows[0]), "winner ");
    EXPECT_EQ(Highlight(*rows[1]), "player ");
    EXPECT_EQ(Highlight(*rows[2]), "neutral ");
    EXPECT_NE(rows[0]->_icon->OverrideSprite(), nullptr);
    EXPECT_NE(rows[1]->_icon->OverrideSprite(), nullptr) << "the player's avatar";

    view.Close();
    EXPECT_FALSE(LeaderboardView::IsVisible());
    EXPECT_EQ(Highlight(*rows[0]), "") << "hiding the panel clears the highlights";

    rows[0]->Bind(nullptr);
    EXPECT_FALSE(rows[0]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(rows[0]->HoldsIcon());
}

// At 5000 points the player leads with standing 1, which meets the winner's condition as well; the
// player's highlight has to win.
TEST_F(LeaderboardRowsTest, ThePlayerFirstShowsItsOwnHighlight) {
    AddRival("Bram", 100);
    SetBest(5000);
    LeaderboardManager::Ladder ladder = Await(manager->Get());
    LeaderboardEntryView& row = Row(nullptr, "Row");
    row.Bind(ladder[0], 1);
    EXPECT_EQ(Highlight(row), "player ");
}

}  // namespace
}  // namespace game
