// The game scene as shipped: its states, HUD and overlays wired by scene data, played from the
// menu through a run to the results and back, as a player taps through it.

#include <gtest/gtest.h>

#include <cmath>

#include "ads/system/OQAdSystem.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestDriver.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/CharacterDatabase.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/character/RunnerTestSupport.h"
#include "game/runner/consumables/Score2Multiplier.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/runner/track/TrackManager.h"
#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "game/ui/AdsForMission.h"
#include "game/ui/CountDownScreen.h"
#include "game/ui/GameErrorPopup.h"
#include "game/ui/MissionEntry.h"
#include "game/ui/shop/ShopUI.h"
#include "game/ui/MissionUI.h"
#include "game/ui/SettingScreen.h"
#include "services/audio/game/MusicPlayer.h"
#include "game/ui/TweenButton.h"
#include "game/ui/WaitingScreen.h"
#include "game/ui/crossapp/CrossAppRewardView.h"
#include "game/ui/crossapp/CrossAppScreen.h"
#include "game/ui/rewards/RewardBackend.h"
#include "sdk/mediation/MediationSdk.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// Loads the real "main" scene for each test and drives it with clicks and keys. Profile,
// catalogues and screens live in static state that outlasts a test, so the fixture clears them
// before and after.
class MainSceneTest : public testsupport::EngineTest {
protected:
    MainSceneTest() {
        testing::RegisterAllTypes();
        // A fixed screen size keeps positions and drag distances the same wherever the tests run.
        engine::Screen::SetSize(540, 960);
        CountDownScreen::Reset();
        WaitingScreen::Reset();
        SettingScreen::Reset();
        CrossAppScreen::Reset();
        CrossAppRewardView::Reset();
        CharacterDatabase::Reset();
        ThemeDatabase::Reset();
        PlayerData::Destroy();
        engine::AudioListener::SetPause(false);
    }
    // Before the engine goes: the mediation stand-in's worker may still be reporting.
    void TearDown() override {
        // Also drops any answer a test has scripted into the backend. The engine's own teardown
        // comes last, once nothing can report to it.
        RewardBackend::Reset();
        ads::OQAdSystem::Reset();
        sdk::MediationSdk::Uninstall();
        EngineTest::TearDown();
    }
    ~MainSceneTest() override {
        // A test may end during a paused run, and the pause flag is global, so it is lifted here
        // for whatever runs next.
        engine::AudioListener::SetPause(false);
        PlayerData::Destroy();
        CharacterDatabase::Reset();
        ThemeDatabase::Reset();
        engine::Screen::Reset();
    }

    // The profile has to exist with its tutorial flag set before the scene loads, since that flag
    // decides the first state: "Loadout" when done, "Game" when not.
    void Open(bool tutorialDone) {
        PlayerData::Create();
        PlayerData::instance()->tutorialDone = tutorialDone;
        engine::SceneManager::LoadSceneNow("main");
        foundation::AddressableQueueRunner::EnsureInstance();
        Step();
    }

    static std::string Top() {
        // Gives "none" when there is no manager or no state, so a comparison fails with a readable
        // name and not with a crash.
        AState* top = GameManager::Instance() != nullptr ? GameManager::Instance()->TopState() : nullptr;
        return top != nullptr ? top->GetName() : "none";
    }

    static TrackManager& Track() { return *TrackManager::Instance(); }
    static bool Shown(const char* path) { return engine::UiTestDriver::Find(path) != nullptr; }
    // The buttons' disabled colour, a grey.
    static bool LooksDisabled(const char* path) {
        // The path must name an object that is shown and has an Image, because neither lookup is
        // checked.
        engine::Color shown = engine::UiTestDriver::Find(path)->GetComponent<engine::Image>()->GetColor();
        return std::abs(shown.r - 0.42f) < 0.01f && std::abs(shown.g - 0.42f) < 0.01f && std::abs(shown.b - 0.45f) < 0.01f;
    }
    // A number's label: an image with a picture beside it.
    static bool HasIcon(const char* path) {
        // Unlike LooksDisabled, this accepts a missing object and answers false. A sprite whose
        // source is empty counts as no picture.
        engine::SceneObject* icon = engine::UiTestDriver::Find(path);
        const auto* image = icon != nullptr ? icon->GetComponent<engine::Image>() : nullptr;
        return image != nullptr && image->Sprite() != nullptr && !image->Sprite()->source.empty();
    }
};

TEST_F(MainSceneTest, FromTheMenuThroughARunToTheResultsAndBack) {
    // Starts before the scene opens, so the check at the end also covers errors logged while
    // loading.
    engine::LogCapture log;
    Open(true);
    ASSERT_EQ(Top(), "Loadout");
    engine::UiTestDriver driver(GetEngine());
    auto* run = engine::UiTestDriver::Find("MenuCanvas/RunButton")->GetComponent<TweenButton>();
    // LoadoutState::Tick enables this button once the theme and character catalogues are both
    // loaded.
    StepUntil([run] { return run->Interactable(); }, 120);
    ASSERT_TRUE(run->Interactable()) << "the catalogues loaded";
    // Kept for the end of the test, where the camera must be back at this spot after a run has
    // moved it.
    const engine::Vector3 menuCamera = engine::Camera::Main()->GetTransform().Position();

    ASSERT_TRUE(driver.Click("MenuCanvas/RunButton"));
    EXPECT_EQ(Top(), "Game");
    // The track manager may not exist yet in the first frames, so the instance is tested before
    // Track() dereferences it.
    StepUntil([] { return TrackManager::Instance() != nullptr && Track().IsMoving(); }, 10 * 30);
    ASSERT_TRUE(Track().IsMoving());
    EXPECT_TRUE(Shown("HudCanvas/WholeUI/Score"));
    EXPECT_FALSE(Shown("Loading/LoadingCanvas")) << "the loading overlay went";
    // Play was pressed before the menu's character had come: it never stands on the track.
    EXPECT_TRUE(engine::UiTestDriver::Find("MenuCharacter")->GetTransform().Children().empty())
        << "the menu's character stays in the run";

    // Keys are queued and read in the next frame, so each tap is followed by a Step before its
    // effect is checked.
    engine::Input::QueueKeyTap(engine::KeyCode::LeftArrow);
    Step();
    EXPECT_TRUE(Shown("CameraRig/LeftLane")) << "the camera of the runner's lane is the live one";
    EXPECT_FALSE(Shown("CameraRig/CenterLane"));

    const auto* runnerAudio = Track().characterController->GetComponent<engine::AudioSource>();
    ASSERT_NE(runnerAudio, nullptr);
    engine::Input::QueueKeyTap(engine::KeyCode::DownArrow);
    Step();
    EXPECT_EQ(runnerAudio->LastOneShot(), engine::Assets::Load<engine::AudioClip>("audio/clips/Slide"))
        << "a slide is heard";

    auto* controller = Track().characterController->GetComponent<CharacterInputController>();
    // The power-up is built by hand and handed straight to the controller, so the test does not
    // depend on one turning up on the track.
    auto& boost = engine::SceneObject::Create("Boost").AddComponent<Score2Multiplier>();
    boost.duration = 10.0f;
    boost.icon = std::make_shared<engine::Sprite>();
    boost.icon->source = "ui/icons/Score2x.png";
    controller->UseConsumable(boost);
    // Thirty frames are one second, so the icon's fill should be (10 - 1) / 10 = 0.9. The
    // tolerance of 0.02 allows for 0.2 seconds, or six frames.
    Step(30);
    const engine::Transform& zone = engine::UiTestDriver::Find("HudCanvas/WholeUI/PowerupZone")->GetTransform();
    ASSERT_EQ(zone.Children().size(), 1U) << "the power-up has its icon";
    const engine::SceneObject& icon = zone.Children().front()->GetSceneObject();
    EXPECT_EQ(icon.GetComponent<engine::Image>()->Sprite(), boost.icon) << "the icon shows the power-up's picture";
    const engine::Transform* timeLeft = icon.GetTransform().Find("TimeLeft");
    ASSERT_NE(timeLeft, nullptr);
    EXPECT_NEAR(timeLeft->GetSceneObject().GetComponent<engine::Image>()->FillAmount(), 0.9f, 0.02f)
        << "a second of ten has run";
    controller->LifeController.FatalHit();
    // The offer comes some seconds after the fatal hit, so the test polls for it with a limit of
    // six seconds.
    StepUntil([] { return Shown("HudCanvas/SecondChance"); }, 6 * 30);
    ASSERT_TRUE(Shown("HudCanvas/SecondChance"));
    Step(6);
    // A new profile has no premia: paying looks as disabled as it is; the ad can be watched.
    EXPECT_TRUE(LooksDisabled("HudCanvas/SecondChance/PayPremia"));
    EXPECT_FALSE(LooksDisabled("HudCanvas/SecondChance/WatchAd"));
    EXPECT_TRUE(HasIcon("HudCanvas/SecondChance/PremiaOwned/Icon"));
    // The offer is left unanswered and has to lead to the results by itself.
    StepUntil([] { return Top() == "GameOver"; }, 7 * 30);
    ASSERT_EQ(Top(), "GameOver");
    EXPECT_TRUE(Shown("ResultsCanvas/Score"));
    Step(6);
    EXPECT_FALSE(LooksDisabled("ResultsCanvas/AdForCoins")) << "the bonus coins can be watched for";
    for (const char* icon : {"ResultsCanvas/Coins/Icon", "ResultsCanvas/Premia/Icon", "ResultsCanvas/AdReward/Icon"}) {
        EXPECT_TRUE(HasIcon(icon)) << icon;
    }

    ASSERT_TRUE(driver.Click("ResultsCanvas/Shop"));
    StepUntil([] { return ShopUI::IsVisible(); }, 60);
    ASSERT_TRUE(ShopUI::IsVisible()) << "the results open the shop";
    engine::Input::QueueKeyTap(engine::KeyCode::Escape);
    Step(3);
    EXPECT_FALSE(ShopUI::IsOpen());
    // The results stay the top state beneath the shop, so one key press must not reach both of
    // them.
    EXPECT_EQ(Top(), "GameOver") << "the back key closed only the shop";

    ASSERT_TRUE(driver.Click("ResultsCanvas/Home"));
    EXPECT_EQ(Top(), "Loadout");
    EXPECT_FALSE(Track().GetSceneObject().ActiveSelf());
    // The camera gets a second to return before its position is compared with the one saved at the
    // start.
    Step(30);
    EXPECT_LT((engine::Camera::Main()->GetTransform().Position() - menuCamera).Magnitude(), 0.01f)
        << "the menu's camera frames its character as before the run";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MainSceneTest, TheOpenLadderPanelCoversTheMenusButtons) {
    Open(true);
    engine::UiTestDriver driver(GetEngine());
    ASSERT_TRUE(driver.Click("MenuCanvas/LadderButton"));
    Step();
    ASSERT_TRUE(Shown("MenuCanvas/LadderPanel"));
    for (const char* button : {"MenuCanvas/ShopButton", "MenuCanvas/MissionsButton", "MenuCanvas/SettingsButton"}) {
        // Click gives false when it cannot reach the button, here because the panel lies on top of
        // it.
        EXPECT_FALSE(driver.Click(button)) << button << " is under the panel";
        // Checked after each click: if one had closed the panel, the next button would be
        // reachable and the test would no longer prove anything.
        ASSERT_TRUE(Shown("MenuCanvas/LadderPanel"));
    }
    EXPECT_EQ(Top(), "Loadout");
    EXPECT_FALSE(ShopUI::IsOpen());
}

TEST_F(MainSceneTest, TheBackKeyInTheMenuAsksBeforeLeaving) {
    Open(true);
    engine::Input::QueueKeyTap(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(Shown("QuitCanvas/QuitPopup"));
    // The popup and the menu both hear this key. LoadoutState::OnBackKey ignores it while the
    // popup is open or was toggled in this frame, so the popup stays closed whichever of them
    // hears it first.
    engine::Input::QueueKeyTap(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(Shown("QuitCanvas/QuitPopup")) << "the same key closes it";
}

// Answers with an empty list and waits for nothing, so the reward screen can finish its request
// without a session.
engine::Task<std::vector<std::string>> NoneRedeemed() { co_return std::vector<std::string>{}; }

// Both cross-app screens open from their menu buttons, one closed by its button, the other by
// the back key (which asks nothing of the menu meanwhile); the menu is back after each. The
// reward screen's backend answer is scripted: there is no session here.
TEST_F(MainSceneTest, TheMenuOpensEachCrossAppScreenAndClosingReturnsToIt) {
    // Set before the scene opens, so no request can go out to the real backend first; the
    // fixture's TearDown removes it.
    RewardBackend::GetRedeemedRewards = [] { return NoneRedeemed(); };
    Open(true);
    engine::UiTestDriver driver(GetEngine());
    struct Case {
        const char* button;
        const char* screen;
        // Points at the screen's static visibility check, which lets one loop body serve two
        // unrelated classes.
        bool (*visible)();
        const char* close;  // none: the back key
    };
    for (const Case& c :
         {Case{"MenuCanvas/CrossAppButton", "CrossAppCanvas", &CrossAppScreen::IsVisible, "CrossAppCanvas/Close"},
          Case{"MenuCanvas/CrossAppRewardsButton", "CrossAppRewardCanvas", &CrossAppRewardView::IsVisible, nullptr}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(driver.Click(c.button));
        // Waits for the waiting overlay to go as well as for the screen to appear. The extra
        // frames after it would reveal a screen that opens and then closes itself.
        StepUntil([&c] { return Shown(c.screen) && !WaitingScreen::IsVisible(); }, 60);
        Step(3);
        ASSERT_TRUE(c.visible()) << "the screen opened and stayed";
        if (c.close != nullptr) {
            ASSERT_TRUE(driver.Click(c.close));
        } else {
            engine::Input::QueueKeyTap(engine::KeyCode::Escape);
            Step();
            // LoadoutState::CanQuit is false while either cross-app screen is visible, which keeps
            // the menu from asking about quitting.
            EXPECT_FALSE(Shown("QuitCanvas/QuitPopup")) << "the screen takes the key";
        }
        // The screen's scene needs a few frames to go away after closing.
        Step(3);
        EXPECT_FALSE(c.visible());
        EXPECT_FALSE(Shown(c.screen)) << "its scene went";
        EXPECT_EQ(Top(), "Loadout");
        EXPECT_TRUE(Shown("MenuCanvas/RunButton"));
    }
}

TEST_F(MainSceneTest, AFirstStartPlaysTheTutorial) {
    // With the tutorial not done, the scene skips the menu and starts in the run.
    Open(false);
    EXPECT_EQ(Top(), "Game");
    StepUntil([] { return TrackManager::Instance() != nullptr && Track().IsLoaded(); }, 60);
    EXPECT_TRUE(Track().IsTutorial());
    EXPECT_FALSE(Shown("HudCanvas/PauseButton"));
}


// The menu's missions popup: a row per mission and the offer of one more in the free slot;
// the offer waits for the ads part of the game and looks disabled until then.
TEST_F(MainSceneTest, TheMissionsPopupListsTheMissionsAndClaimsACompletedOne) {
    engine::LogCapture log;
    Open(true);
    engine::UiTestDriver driver(GetEngine());
    PlayerData& profile = *PlayerData::instance();
    ASSERT_EQ(profile.missions.size(), 2U);
    // Filling the progress up to its maximum completes the first mission, so its row should offer
    // the claim button.
    profile.missions[0]->progress = profile.missions[0]->max;
    // Reward and wallet are noted now, because claiming replaces the mission and changes the
    // balance.
    const std::int32_t reward = profile.missions[0]->reward;
    const std::int32_t premia = profile.wallet.Premia();

    ASSERT_TRUE(driver.Click("MenuCanvas/MissionsButton"));
    auto* popup = engine::UiTestDriver::Find("MissionsCanvas/MissionPopup")->GetComponent<MissionUI>();
    const engine::Transform& place = engine::UiTestDriver::Find("MissionsCanvas/MissionPopup/Panel/MissionPlace")->GetTransform();
    // Three children are expected: a row for each of the two missions and one offer for the free
    // slot. One more frame passes before positions are read.
    StepUntil([&place] { return place.Children().size() == 3; }, 30);
    Step();
    ASSERT_EQ(place.Children().size(), 3U);
    EXPECT_TRUE(MissionUI::IsVisible());
    std::vector<MissionEntry*> rows = place.GetSceneObject().GetComponentsInChildren<MissionEntry>();
    std::vector<AdsForMission*> offers = place.GetSceneObject().GetComponentsInChildren<AdsForMission>();
    ASSERT_EQ(rows.size(), 2U);
    ASSERT_EQ(offers.size(), 1U);
    ASSERT_TRUE(offers[0]->adsButton->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(offers[0]->adsButton->IsInteractable()) << "the scene's ads manager started the ad system";
    const auto* first = rows[0]->GetSceneObject().GetComponent<engine::RectTransform>();
    const auto* second = rows[1]->GetSceneObject().GetComponent<engine::RectTransform>();
    // The first row has the larger y, so the difference is positive: rows run downwards, 150 units
    // apart.
    EXPECT_NEAR(first->AnchoredPosition().y - second->AnchoredPosition().y, 150.0f, 0.01f) << "rows stack";

    engine::Input::QueueKeyTap(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(Shown("QuitCanvas/QuitPopup")) << "the popup takes the key";
    EXPECT_FALSE(Shown("MissionsCanvas/MissionPopup"));

    ASSERT_TRUE(driver.Click("MenuCanvas/MissionsButton"));
    // Rows from the first opening could already satisfy a count of children, so this waits for the
    // popup's own slots to finish loading.
    StepUntil([popup] { return popup->Slots().size() == 3 && popup->Slots().back().IsDone(); }, 30);
    Step();
    // Fetched again, since opening the popup replaces its rows and the earlier pointers no longer
    // name the ones shown.
    rows = place.GetSceneObject().GetComponentsInChildren<MissionEntry>();
    ASSERT_EQ(rows.size(), 2U) << "opening again replaces the rows";
    ASSERT_TRUE(rows[0]->claimButton->GetSceneObject().ActiveSelf());
    engine::PointerEventData click;
    rows[0]->claimButton->OnPointerClick(click);
    EXPECT_EQ(profile.wallet.Premia(), premia + reward);
    // The claimed mission leaves the profile and a new one takes its place at once; the rows catch
    // up in the frames that follow.
    EXPECT_EQ(profile.missions.size(), 2U) << "topped up to two";
    StepUntil([popup] { return popup->Slots().size() == 3 && popup->Slots().back().IsDone(); }, 30);
    Step();
    EXPECT_EQ(place.Children().size(), 3U);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MainSceneTest, TheSettingsSlidersSetTheVolumesAtOnceAndClosingSavesThem) {
    Open(true);
    engine::UiTestDriver driver(GetEngine());
    ASSERT_TRUE(driver.Click("MenuCanvas/SettingsButton"));
    StepUntil([] { return Shown("SettingsCanvas/Panel/MusicSlider"); }, 30);
    Step();
    ASSERT_TRUE(SettingScreen::IsVisible());
    EXPECT_TRUE(Shown("SettingsCanvas/Panel/AccountConnectionSlot"));
    EXPECT_TRUE(Shown("SettingsCanvas/Panel/AccountConnectionSlot/AccountScreens/AccountBlock"))
        << "the account block sits in its slot";
    EXPECT_FALSE(Shown("SettingsCanvas/Panel/AccountConnectionSlot/AccountScreens/SignInPopup"))
        << "the forms stay closed until asked for";
    EXPECT_FALSE(Shown("SettingsCanvas/Panel/DeleteAccount")) << "the desktop poses as Android";

    // Pressed in the middle and dragged a quarter of the way to the left.
    driver.Drag("SettingsCanvas/Panel/MusicSlider", {-90, 0});
    // A drag of no distance is just a press in the middle, which sets 0.5.
    driver.Drag("SettingsCanvas/Panel/EffectsSlider", {0, 0});
    audio::VolumeConfiguration* volumes = MusicPlayer::instance()->AudioService()->GetVolumeConfiguration();
    EXPECT_NEAR(volumes->BackgroundAudioVolume(), 0.25f, 0.02f) << "the music changes at once";
    EXPECT_NEAR(volumes->AudioEffectsVolume(), 0.5f, 0.02f);
    // The profile follows the slider too, and it is the profile that gets saved on closing.
    EXPECT_NEAR(PlayerData::instance()->musicVolume, 0.25f, 0.02f);

    engine::Input::QueueKeyTap(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(Shown("QuitCanvas/QuitPopup")) << "the settings screen takes the key";
    // The screen's scene goes a few frames after the key, so its absence is checked after these.
    Step(3);
    EXPECT_FALSE(SettingScreen::IsVisible());
    EXPECT_EQ(engine::UiTestDriver::Find("SettingsCanvas"), nullptr) << "its scene went";

    // Dropping the profile and creating it again forces a read from the save file, so values still
    // in memory cannot make the checks pass.
    PlayerData::Destroy();
    PlayerData::Create();
    EXPECT_NEAR(PlayerData::instance()->musicVolume, 0.25f, 0.02f) << "the save file has it";
    EXPECT_NEAR(PlayerData::instance()->masterSFXVolume, 0.5f, 0.02f);
}

TEST_F(MainSceneTest, DeletingTheGameDataAsksFirstThenStartsAFreshProfile) {
    Open(true);
    engine::UiTestDriver driver(GetEngine());
    // A balance other than zero shows the difference between a refused deletion, which keeps 750,
    // and a confirmed one, which leaves 0.
    PlayerData::instance()->wallet.SetCoins(750);
    ASSERT_TRUE(driver.Click("MenuCanvas/SettingsButton"));
    StepUntil([] { return Shown("SettingsCanvas/Panel/DeleteData"); }, 30);
    Step();
    ASSERT_TRUE(driver.Click("SettingsCanvas/Panel/DeleteData"));
    ASSERT_TRUE(Shown("SettingsCanvas/DataDeleteConfirmation"));
    ASSERT_TRUE(driver.Click("SettingsCanvas/DataDeleteConfirmation/Deny"));
    EXPECT_FALSE(Shown("SettingsCanvas/DataDeleteConfirmation"));
    // The profile is looked up anew each time, since deleting the data may put another object in
    // its place.
    EXPECT_EQ(PlayerData::instance()->wallet.Coins(), 750);

    ASSERT_TRUE(driver.Click("SettingsCanvas/Panel/DeleteData"));
    ASSERT_TRUE(driver.Click("SettingsCanvas/DataDeleteConfirmation/Confirm"));
    EXPECT_FALSE(Shown("SettingsCanvas/DataDeleteConfirmation"));
    EXPECT_EQ(PlayerData::instance()->wallet.Coins(), 0);
    // No Step comes between the confirmation and this check, so the menu's label has to be
    // refreshed as part of the deletion.
    EXPECT_EQ(engine::UiTestDriver::Find("MenuCanvas/Wallet/Coins")->GetComponent<engine::Text>()->GetText(), "0")
        << "the menu shows the fresh wallet";
}

// An unwritable data folder and broken content are each told once, one notice after the other.
TEST_F(MainSceneTest, ThePlayerIsToldOnceThatProgressCannotBeSavedAndThatContentIsBroken) {
    // A plain file sits where a parent folder is needed, so "plain/data" cannot be created. This
    // makes saving fail without touching any permissions.
    ASSERT_TRUE(engine::Files::WriteAtomic(DataDir() / "plain", "a file, not a folder"));
    // Has to come before Open, which creates the profile and so makes the first use of the folder.
    engine::Settings::Set("data_dir", (DataDir() / "plain" / "data").string());
    Open(true);
    engine::UiTestDriver driver(GetEngine());
    ASSERT_TRUE(Shown("ErrorCanvas/ErrorPopup"));
    // Both notices use the same popup and label, so this one reference follows the text from the
    // first to the second.
    const engine::Text& message = *engine::UiTestDriver::Find("ErrorCanvas/ErrorPopup/Message")->GetComponent<engine::Text>();
    EXPECT_EQ(message.GetText(), GameErrorPopup::SaveFailedFallback);
    // Reported while the save notice is still up, so it has to queue behind it and not replace the
    // text.
    engine::Application::ReportFault("Unable to load any segment of theme Day");
    Step();
    EXPECT_EQ(message.GetText(), GameErrorPopup::SaveFailedFallback) << "the second notice waits";
    ASSERT_TRUE(driver.Click("ErrorCanvas/ErrorPopup/Ok"));
    // No frame passes after the click: closing the first notice has to bring up the waiting one at
    // once.
    ASSERT_TRUE(Shown("ErrorCanvas/ErrorPopup"));
    EXPECT_EQ(message.GetText(), GameErrorPopup::ContentBrokenFallback);
    ASSERT_TRUE(driver.Click("ErrorCanvas/ErrorPopup/Ok"));
    EXPECT_FALSE(Shown("ErrorCanvas/ErrorPopup"));

    // Causes each kind of trouble a second time. The fault has a different text, which shows that
    // notices are counted by kind and not by message.
    PlayerData::instance()->TrySave();
    engine::Application::ReportFault("another");
    Step(2);
    EXPECT_FALSE(Shown("ErrorCanvas/ErrorPopup")) << "each is told once";
}

}  // namespace
}  // namespace game
