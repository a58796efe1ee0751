/*
 * Plays the flow between menu, run and results on the StateFlowTest fixture, checking the top
 * state, the track, the wallet and the pause flags after each move. Time is counted in frames, 30
 * to the second, so waits are written as seconds times 30 with a few frames to spare. Most tests
 * start a run from the menu, then end it by death, by quitting or by a failed load.
 */
#include "game/flow/states/GameState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/flow/states/StateTestFixture.h"
#include "game/ui/CountDownScreen.h"

namespace game {
namespace {

class GameStateTest : public StateFlowTest {
protected:
    // The ASSERT here leaves this helper and not the calling test, which goes on after a failure.
    void EnterRun() {
        Build(true);
        loadout->StartGame();
        ASSERT_EQ(Top(), "Game");
        ReachRunning();
    }

    // Calls the button's handler directly, so whether a disabled button ignores the tap is decided
    // by the button itself.
    static void Click(TweenButton& button) {
        engine::PointerEventData click;
        button.OnPointerClick(click);
    }

    // The tap is just queued; a Step has to follow before a state reacts to it.
    static void BackKey() { engine::Input::QueueKeyTap(engine::KeyCode::Escape); }
};

TEST_F(GameStateTest, MenuToRunToDeathToOfferToResultsAndOnToAnotherRun) {
    EnterRun();
    EXPECT_EQ(GameState::RunId().size(), 36u);
    EXPECT_FALSE(loadingOverlay->ActiveSelf()) << "the overlay went once the track was ready";
    track->SetScore(1234);
    Die();

    // The four seconds from death to the offer are checked in two halves: after 62 frames the
    // popup is still closed, after 124 it is open.
    Step(2 * 30 + 2);
    EXPECT_FALSE(game->secondChancePopup->ActiveSelf()) << "the offer waits two more seconds";
    Step(2 * 30 + 2);
    ASSERT_TRUE(game->IsOfferOpen());
    EXPECT_TRUE(game->secondChancePopup->ActiveSelf());
    // Nobody answers the offer, so it has to run out by itself and lead to the results.
    StepUntil([this] { return Top() == "GameOver"; }, 6 * 30);
    EXPECT_EQ(Top(), "GameOver");
    EXPECT_EQ(results->_runScore->GetText(), "1234");
    EXPECT_EQ(results->_adRewardDisplay->GetText(), "+ 173");
    EXPECT_EQ(PlayerData::instance()->HighScore().Score, 1234);

    results->RunAgain();
    EXPECT_EQ(Top(), "Game");
    EXPECT_EQ(track->Attempts(), 0);
    ReachRunning();
    Die();
    // Covers both waits of the first death in one go, 124 frames.
    Step(4 * 30 + 4);
    ASSERT_TRUE(game->IsOfferOpen());
    StepUntil([this] { return Top() == "GameOver"; }, 6 * 30);
    results->GoToLoadout();
    EXPECT_EQ(Top(), "Loadout");
    EXPECT_FALSE(track->GetSceneObject().ActiveSelf()) << "leaving the results ended the track";
}

TEST_F(GameStateTest, NoChanceLeftReachesTheResultsTwoSecondsAfterDeath) {
    EnterRun();
    // With one attempt already used, death brings no offer. The state is still "Game" after 57
    // frames and "GameOver" after 62, on either side of the two-second mark at 60.
    track->SetAttempts(1);
    Die();
    Step(2 * 30 - 3);
    EXPECT_EQ(Top(), "Game");
    Step(5);
    EXPECT_EQ(Top(), "GameOver");
    EXPECT_FALSE(game->secondChancePopup->ActiveSelf());
}

TEST_F(GameStateTest, TheSecondChanceCostsThreePremia) {
    struct Case {
        int wallet;
        int collected;
        bool offered;
        int walletAfter;
        int collectedAfter;
    };
    // The price of 3 comes off the wallet, where 5 leaves 2, and also off the run's own count,
    // which stops at zero: 4 becomes 1 and 1 becomes 0. A wallet of 2 cannot pay.
    for (Case c : {Case{2, 0, false, 2, 0}, Case{3, 1, true, 0, 0}, Case{5, 4, true, 2, 1}}) {
        SCOPED_TRACE(c.wallet);
        Build(true);
        loadout->StartGame();
        ReachRunning();
        PlayerData::instance()->wallet.SetPremia(c.wallet);
        controller->m_Premium = c.collected;
        Die();
        StepUntil([this] { return game->IsOfferOpen(); }, 5 * 30);
        EXPECT_EQ(game->premiumForLifeButton->IsInteractable(), c.offered);
        if (c.offered) {
            Click(*game->premiumForLifeButton);
            EXPECT_EQ(PlayerData::instance()->wallet.Premia(), c.walletAfter);
            EXPECT_EQ(controller->m_Premium, c.collectedAfter);
            EXPECT_EQ(track->Attempts(), 1);
            EXPECT_EQ(controller->LifeController.CurrentLife(), controller->LifeController.MaxLife());
            // Paying does not restart the run at once: it counts as finished until the count-down
            // is over.
            StepUntil([this] { return !game->IsFinished(); }, 5 * 30);
            EXPECT_FALSE(game->IsFinished()) << "the count-down's end restarted the run";
            EXPECT_EQ(Top(), "Game");
        } else {
            Click(*game->premiumForLifeButton);
            EXPECT_EQ(PlayerData::instance()->wallet.Premia(), c.wallet) << "a tap on a disabled button pays nothing";
            StepUntil([this] { return Top() == "GameOver"; }, 6 * 30);
            EXPECT_EQ(Top(), "GameOver");
        }
        // The next case calls Build again within the same test, so this menu and run are taken
        // down first. The attempt used by a paid revival is cleared too, giving the next case an
        // unused second chance.
        manager->GetSceneObject().SetActive(false);
        engine::Destroy(manager->GetSceneObject());
        track->End();
        track->SetAttempts(0);
        Step();
    }
}

TEST_F(GameStateTest, PauseAndResumeCountDownOnUnscaledTime) {
    EnterRun();
    game->Pause();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::Pause());
    EXPECT_TRUE(game->pauseMenu->ActiveSelf());
    EXPECT_FALSE(game->wholeUI->ActiveSelf());
    EXPECT_FALSE(track->IsMoving());
    game->Pause();
    EXPECT_TRUE(game->pauseMenu->ActiveSelf()) << "a second pause changes nothing";

    game->OnPauseMenuResumeClicked();
    EXPECT_FALSE(game->pauseMenu->ActiveSelf());
    // Frames go on while the time scale is 0, so a count-down on scaled time would stay stuck
    // here. It has to last more than 90 frames and end less than 60 frames later.
    Step(3 * 30);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "still counting down";
    int frames = StepUntil([] { return engine::Time::TimeScale() == 1.0f; }, 2 * 30);
    EXPECT_LT(frames, 2 * 30) << "the count-down ran while the time scale was 0";
    EXPECT_FALSE(engine::AudioListener::Pause());
    EXPECT_TRUE(game->wholeUI->ActiveSelf());
    EXPECT_TRUE(track->IsMoving());
}

TEST_F(GameStateTest, BackKeyInEachState) {
    Build(true);
    BackKey();
    Step();
    EXPECT_TRUE(loadout->_quitGamePopup->GetSceneObject().ActiveSelf()) << "the menu asks whether to quit";
    // Left open, this popup would fail the later check that the pause key does not raise it.
    loadout->_quitGamePopup->HidePopup();

    loadout->StartGame();
    GiveLives();
    // The wait stops inside the initial count-down, where the key must not pause the run.
    StepUntil([this] { return track->WaitingInitialCountDown(); }, 30);
    BackKey();
    Step();
    EXPECT_FALSE(engine::AudioListener::Pause()) << "nothing during the initial count-down";
    ReachRunning();

    BackKey();
    Step();
    EXPECT_TRUE(game->pauseMenu->ActiveSelf());
    EXPECT_FALSE(loadout->_quitGamePopup->GetSceneObject().ActiveSelf()) << "the menu's object hears the key too";
    BackKey();
    Step();
    EXPECT_FALSE(game->pauseMenu->ActiveSelf()) << "back again resumes, through the count-down";
    StepUntil([] { return !engine::AudioListener::Pause(); }, 5 * 30);

    game->Pause(false, true);
    BackKey();
    Step();
    EXPECT_TRUE(engine::AudioListener::Pause()) << "paused without the menu: nothing";
    game->Resume(true, true);

    Die();
    // Twelve seconds leave room for the wait after death, the offer and its running out.
    StepUntil([this] { return Top() == "GameOver"; }, 12 * 30);
    BackKey();
    Step();
    EXPECT_EQ(Top(), "Loadout");
    EXPECT_FALSE(track->GetSceneObject().ActiveSelf());
}

TEST_F(GameStateTest, QuittingFromThePauseMenuEndsTheTrack) {
    EnterRun();
    // Attempts and score are set to values other than zero so that the reset and the saved high
    // score can be seen.
    track->SetAttempts(1);
    track->SetScore(77);
    game->Pause();
    game->QuitToLoadout();
    EXPECT_EQ(Top(), "Loadout");
    EXPECT_EQ(track->Attempts(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::Pause());
    EXPECT_EQ(PlayerData::instance()->HighScore().Score, 77);
    EXPECT_FALSE(track->GetSceneObject().ActiveSelf());
}

TEST_F(GameStateTest, ARunWhoseCharacterCannotLoadReturnsToTheMenu) {
    // Set before Build, so the missing character is the selected one when the run starts to load.
    PlayerData::instance()->characters = {"Characters/Missing"};
    engine::LogCapture log;
    Build(true);
    loadout->StartGame();
    EXPECT_TRUE(loadingOverlay->ActiveSelf());
    StepUntil([this] { return Top() == "Loadout"; }, 30);
    EXPECT_EQ(Top(), "Loadout");
    EXPECT_FALSE(loadingOverlay->ActiveSelf());
    // The opening bracket matters: the menu's own warning ends the name with a full stop, so this
    // text matches the run's message and not the menu's.
    EXPECT_TRUE(log.Contains("Unable to load character Characters/Missing ("));
    EXPECT_TRUE(log.Contains("[GameState] The run could not be loaded; back to the menu"));
}

}  // namespace
}  // namespace game
