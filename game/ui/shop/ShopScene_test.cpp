// The shop as shipped: opened from the menu's button, its scene's tabs, rows and popups wired
// by scene data, played with clicks the way a player taps through it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/game/AdsManager.h"
#include "ads/ironsource/IronSourceAgent.h"
#include "ads/system/OQAdSystem.h"
#include "engine/assets/Addressables.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/states/GameState.h"
#include "game/flow/states/LoadoutState.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterDatabase.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/character/RunnerTestSupport.h"
#include "game/runner/consumables/Consumable.h"
#include "game/runner/consumables/ConsumableDatabase.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/runner/track/TrackManager.h"
#include "game/ui/CountDownScreen.h"
#include "game/ui/TweenButton.h"
#include "game/ui/WaitingScreen.h"
#include "game/ui/rewards/RewardBackend.h"
#include "game/ui/rewards/RewardManager.h"
#include "game/ui/shop/ShopUI.h"
#include "sdk/mediation/MediationSdk.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// A row's object name is appended to the two Rows prefixes, which is why they end in a slash; the
// button's path is complete by itself.
constexpr const char* kRows = "ShopCanvas/CharacterTab/Rows/";
constexpr const char* kBuyCharacter = "ShopCanvas/CharacterTab/BuyButton";
constexpr const char* kBoosterRows = "ShopCanvas/BoosterTab/Rows/";

// Runs the real main scene and shop against static singletons and databases. Those outlive a
// single test, so the constructor and the destructor both reset them, and the helpers bring the
// menu or a tab to a known state before a test taps anything.
class ShopSceneTest : public testsupport::EngineTest {
protected:
    ShopSceneTest() {
        // Scene data names its types, so they are registered before a test loads the main scene.
        testing::RegisterAllTypes();
        engine::Screen::SetSize(540, 960);
        CountDownScreen::Reset();
        WaitingScreen::Reset();
        ShopUI::Reset();
        CharacterDatabase::Reset();
        ThemeDatabase::Reset();
        ConsumableDatabase::Reset();
        PlayerData::Destroy();
        engine::AudioListener::SetPause(false);
        // The hook is static but captures this fixture, so the destructor clears it before the
        // reviews vector goes away.
        ShopCharacterList::s_TryAskingForReview = [this](const std::string& trigger) { reviews.push_back(trigger); };
    }
    ~ShopSceneTest() override {
        ShopCharacterList::s_TryAskingForReview = nullptr;
        RewardBackend::Reset();
        RewardManager::ResetForTests();
        // The ad system goes first, then the SDK it talks to.
        ads::OQAdSystem::Reset();
        sdk::MediationSdk::Uninstall();
        ShopUI::Reset();
        PlayerData::Destroy();
        CharacterDatabase::Reset();
        ThemeDatabase::Reset();
        ConsumableDatabase::Reset();
        engine::Screen::Reset();
    }

    // The menu of a profile past the tutorial, with this wallet, once its catalogues loaded.
    void OpenMenu(std::int32_t coins, std::int32_t premia) {
        PlayerData::Create();
        PlayerData& profile = *PlayerData::instance();
        // Set together with the wallet before the scene loads, so the menu starts from this
        // profile.
        profile.tutorialDone = true;
        profile.wallet.SetCoins(coins);
        profile.wallet.SetPremia(premia);
        // A failed ASSERT leaves only this helper, not the test that called it; the same holds for
        // the other helpers that assert.
        ASSERT_TRUE(profile.TrySave());
        engine::SceneManager::LoadSceneNow("main");
        foundation::AddressableQueueRunner::EnsureInstance();
        Step();
        // The catalogues load over several frames, and GetCharacter is of use to a test only
        // afterwards.
        StepUntil([] { return CharacterDatabase::loaded() && ThemeDatabase::loaded(); }, 120);
    }

    // Taps the menu's booster picker's see-more and waits until the booster tab's rows are there.
    void OpenBoosters(engine::UiTestDriver& driver) {
        ASSERT_TRUE(driver.Click("MenuCanvas/BoosterSelector/SeeMore"));
        StepUntil(
            [] { return Shop() != nullptr && Shop()->OpenList() != nullptr && Shop()->OpenList()->RowCount() == 6; },
            60);
        ASSERT_NE(Shop(), nullptr);
        ASSERT_EQ(Shop()->OpenList(), Shop()->itemList.Get());
        Step();
    }

    // The ad SDK answers its start-up on its own thread, and a show asked for before that is
    // refused at once: waits until the menu's ads manager has its ad system started.
    void WaitForAdsStarted() {
        StepUntil(
            [] {
                // Lets the SDK's own thread finish its work before each look, so the result does
                // not hang on how the threads are scheduled.
                sdk::MediationSdk::WaitForWorker();
                return ads::OQAdSystem::Service() != nullptr && ads::OQAdSystem::Service()->IsInitialized();
            },
            30 * 30);
        // Asserted again after the wait, so a start-up that never comes fails here and not in a
        // later click.
        ASSERT_NE(ads::OQAdSystem::Service(), nullptr);
        ASSERT_TRUE(ads::OQAdSystem::Service()->IsInitialized()) << "the ad system started";
    }

    // Taps the menu's shop button and waits until the tab's rows are there.
    void OpenShop(engine::UiTestDriver& driver, std::size_t rows = 3) {
        // The default of three rows is the character catalogue without the starting character.
        // Rows count once they have arrived and been placed, so the wait ends only when each of
        // them can be tapped.
        ASSERT_TRUE(driver.Click("MenuCanvas/ShopButton"));
        StepUntil(
            [rows] {
                return Shop() != nullptr && Shop()->OpenList() != nullptr && Shop()->OpenList()->RowCount() == rows;
            },
            60);
        ASSERT_TRUE(ShopUI::IsVisible());
        ASSERT_EQ(Shop()->OpenList()->RowCount(), rows);
        Step();
    }

    // Searches the loaded scenes at each call instead of keeping a pointer, since closing the shop
    // unloads its scene; null means that no shop is loaded.
    static ShopUI* Shop() { return engine::SceneManager::FindFirstObjectOfType<ShopUI>(); }
    // Dereferences the shop without a check, so call it only after OpenShop has succeeded.
    static ShopCharacterList& Characters() { return *Shop()->characterList; }
    // The tests rely on Find giving null for an inactive object, so false covers both hidden and
    // absent.
    static bool Shown(const std::string& path) { return engine::UiTestDriver::Find(path) != nullptr; }
    static std::string TextAt(const std::string& path) {
        engine::SceneObject* object = engine::UiTestDriver::Find(path);
        // The placeholder lets a comparison fail with a readable text when the label is not on
        // screen.
        return object != nullptr ? object->GetComponent<engine::Text>()->GetText() : "<hidden>";
    }
    // Null when the path is not found, and the tests dereference the result directly: use it for
    // buttons that are showing.
    static TweenButton* ButtonAt(const std::string& path) {
        engine::SceneObject* object = engine::UiTestDriver::Find(path);
        return object != nullptr ? object->GetComponent<TweenButton>() : nullptr;
    }
    static bool Owns(const std::string& name) {
        // Looks at the current profile instance, so after Reread the answer comes from the save.
        const auto& owned = PlayerData::instance()->characters;
        return std::find(owned.begin(), owned.end(), name) != owned.end();
    }
    // The profile as the save file holds it.
    static void Reread() {
        // Destroying the instance first forces Create to build it from the save. References taken
        // from PlayerData::instance() before this call are invalid afterwards.
        PlayerData::Destroy();
        PlayerData::Create();
    }

    // The trigger names the shop asked for a review with, in order, filled by the hook set in the
    // constructor.
    std::vector<std::string> reviews;
};

TEST_F(ShopSceneTest, TheCharacterTabListsEveryCharacterButTheStartingOne) {
    // An empty wallet will do: what is listed does not depend on what can be paid.
    OpenMenu(0, 0);
    engine::UiTestDriver driver(GetEngine());
    OpenShop(driver);
    EXPECT_EQ(Shop()->OpenList(), Shop()->characterList.Get()) << "the shop opens on its characters";
    for (const char* name : {"ScoutArmorName", "RangerArmorName", "WardenArmorName"}) {
        EXPECT_TRUE(Shown(std::string(kRows) + name)) << name;
    }
    EXPECT_FALSE(Shown(std::string(kRows) + PlayerData::DEFAULT_CHARACTER));
    // The row object carries the catalogue name, while its label shows the translated one, so the
    // two are checked apart.
    EXPECT_EQ(TextAt(std::string(kRows) + "RangerArmorName/Name"), "Ranger") << "names are localized";
    EXPECT_EQ(TextAt(std::string(kRows) + "RangerArmorName/CoinPrice/Price"), "1500");
    EXPECT_FALSE(Shown(std::string(kRows) + "RangerArmorName/PremiumPrice")) << "no premium price to show";
    EXPECT_EQ(TextAt(std::string(kRows) + "WardenArmorName/PremiumPrice/Price"), "30");
    // Nothing has been tapped yet, so the tab itself must have selected a row.
    EXPECT_NE(Characters().PreviewCharacter(), nullptr) << "the first row stands in the preview";
}

// One wallet, one character to buy and what the tap on the buy button should lead to.
struct Purchase {
    const char* character;
    std::int32_t coins;
    std::int32_t premia;
    // Kept apart from bought because the two currencies behave differently: too few coins disable
    // the button, while too few premia leave it active and the tap opens the popup.
    bool buyable;  // the buy button is interactable
    bool bought;
    const char* popup;  // the not-enough-money text, or null for none
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case,
// instead of printing the struct's bytes.
void PrintTo(const Purchase& c, std::ostream* out) {
    *out << c.character << " with " << c.coins << " coins and " << c.premia << " premia";
}

// Adds the parameter to the shop fixture, so the table below runs with the same helpers and
// resets.
class ShopPurchaseTest : public ShopSceneTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(ShopPurchaseTest, APurchaseTakesBothPricesOrNothing) {
    const Purchase& c = GetParam();
    Character* character = nullptr;
    OpenMenu(c.coins, c.premia);
    // Looked up after OpenMenu, because the constructor emptied the database and the menu loads it
    // again.
    character = CharacterDatabase::GetCharacter(c.character);
    ASSERT_NE(character, nullptr);
    engine::UiTestDriver driver(GetEngine());
    OpenShop(driver);
    ASSERT_TRUE(driver.Click(std::string(kRows) + c.character));
    EXPECT_EQ(Characters().SelectedCharacter(), character);
    EXPECT_EQ(ButtonAt(kBuyCharacter)->Interactable(), c.buyable);
    // The click is expected to succeed for a disabled button too: it means the tap was delivered,
    // and the checks below show that it bought nothing.
    ASSERT_TRUE(driver.Click(kBuyCharacter));
    Step();

    PlayerData& profile = *PlayerData::instance();
    // The expected balances come from the character's own prices: Scout with 25000 coins and 50
    // premia ends at 0 and 0, and a refused purchase leaves both as they were.
    const std::int32_t coins = c.bought ? c.coins - character->cost : c.coins;
    const std::int32_t premia = c.bought ? c.premia - character->premiumCost : c.premia;
    EXPECT_EQ(Owns(c.character), c.bought);
    EXPECT_EQ(profile.wallet.Coins(), coins);
    EXPECT_EQ(profile.wallet.Premia(), premia);
    EXPECT_EQ(TextAt("ShopCanvas/Coins"), std::to_string(coins)) << "the wallet shown follows";
    // Exactly one request after a purchase and none after a refusal.
    EXPECT_EQ(reviews, c.bought ? std::vector<std::string>{"BuyCharacter"} : std::vector<std::string>{});
    // The text names the shortfall, not the price: Warden costs 30, the wallet has 25, so 5 are
    // missing.
    if (c.popup != nullptr) {
        EXPECT_EQ(TextAt("ShopCanvas/NotEnoughMoneyPopup/Panel/Message"), c.popup);
        ASSERT_TRUE(driver.Click("ShopCanvas/NotEnoughMoneyPopup/Panel/Ok"));
    }
    // Holds for every case: the popup was closed by its button or never opened.
    EXPECT_FALSE(Shown("ShopCanvas/NotEnoughMoneyPopup"));
    if (c.bought) {
        EXPECT_TRUE(Shown(std::string(kRows) + c.character + "/Owned")) << "the row is marked owned";
        // The price label doubles as the owned mark, and the button goes off so that the character
        // cannot be bought twice.
        EXPECT_EQ(TextAt(kBuyCharacter + std::string("/Price")), "Owned");
        EXPECT_FALSE(ButtonAt(kBuyCharacter)->Interactable());
    }

    // From here on the profile reference above is dead, so the checks ask for the instance again.
    Reread();
    EXPECT_EQ(Owns(c.character), c.bought) << "the save holds the purchase";
    EXPECT_EQ(PlayerData::instance()->wallet.Coins(), coins);
    EXPECT_EQ(PlayerData::instance()->wallet.Premia(), premia);
}

// Ranger costs 1500 coins, Warden 30 premia, Scout 25000 coins and 50 premia.
INSTANTIATE_TEST_SUITE_P(
    Wallets, ShopPurchaseTest,
    ::testing::Values(Purchase{"RangerArmorName", 1500, 0, true, true, nullptr},
                      Purchase{"RangerArmorName", 1499, 100, false, false, nullptr},
                      Purchase{"WardenArmorName", 0, 30, true, true, nullptr},
                      Purchase{"WardenArmorName", 0, 25, true, false, "You need more 5 to finish your purchase!"},
                      Purchase{"ScoutArmorName", 25000, 50, true, true, nullptr},
                      Purchase{"ScoutArmorName", 25000, 49, true, false, "You need more 1 to finish your purchase!"},
                      Purchase{"ScoutArmorName", 24999, 50, false, false, nullptr},
                      Purchase{"ScoutArmorName", 100, 5, false, false, nullptr}));

TEST_F(ShopSceneTest, ClosingTheShopUnloadsItAndTheMenuShowsTheNewWallet) {
    // Ranger costs 1500, which leaves the 500 coins the menu must show at the end.
    OpenMenu(2000, 0);
    engine::UiTestDriver driver(GetEngine());
    OpenShop(driver);
    // The shop opens over the menu without becoming a state itself, so the loadout state is still
    // on top.
    auto* menu = dynamic_cast<LoadoutState*>(GameManager::Instance()->TopState());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->CanQuit()) << "the shop is open";
    ASSERT_TRUE(driver.Click(std::string(kRows) + "RangerArmorName"));
    ASSERT_TRUE(driver.Click(kBuyCharacter));

    engine::Input::QueueKeyTap(engine::KeyCode::Escape);
    // A few frames for the key to be read, the shop to close and its scene to unload.
    Step(3);
    EXPECT_FALSE(ShopUI::IsVisible());
    EXPECT_FALSE(ShopUI::IsOpen());
    EXPECT_EQ(Shop(), nullptr) << "the shop's scene is gone";
    // The same key opens the quit question in the menu, so one press must not reach both.
    EXPECT_FALSE(Shown("QuitCanvas/QuitPopup")) << "the back key closed the shop and asked nothing";
    EXPECT_EQ(TextAt("MenuCanvas/Wallet/Coins"), "500");
    EXPECT_TRUE(menu->CanQuit());
    Step();
    // The picker appears once the profile owns more than the starting character.
    EXPECT_TRUE(Shown("MenuCanvas/CharacterSelect")) << "a second character to choose from";
}

TEST_F(ShopSceneTest, RepopulatingWhileRowsLoadNeverDoublesThem) {
    OpenMenu(0, 0);
    engine::UiTestDriver driver(GetEngine());
    OpenShop(driver);
    // Taken as the base type, since Open and the row bookkeeping under test belong to ShopList.
    ShopList& list = Characters();
    // No frame passes between the two calls, so the first call's loads are still running when the
    // second raises the generation, and AwaitRow has to release them.
    list.Open();
    list.Open();
    ASSERT_TRUE(driver.Click("ShopCanvas/Tabs/Tab0")) << "tapping the open tab repopulates it too";
    Step(5);
    // Three separate counts: the rows the list records, the objects in the container and the
    // handles still held. A late row that was merely hidden would show up in the last two.
    EXPECT_EQ(list.RowCount(), 3U);
    EXPECT_EQ(list.listRoot->Children().size(), 3U);
    EXPECT_EQ(engine::Addressables::ReferenceCount("ShopCharacterRow"), 3);
}

TEST_F(ShopSceneTest, APreviewShowsTheLastSelectionAndAMissingCharacterIsReportedOnce) {
    OpenMenu(0, 0);
    engine::UiTestDriver driver(GetEngine());
    OpenShop(driver);
    ShopCharacterList& list = Characters();
    engine::LogCapture log;
    // Both selections fall in the same frame, so the first preview is still loading when the
    // second replaces it. The row is null because only the preview matters here.
    list.SelectItem(nullptr, CharacterDatabase::GetCharacter("ScoutArmorName"));
    list.SelectItem(nullptr, CharacterDatabase::GetCharacter("WardenArmorName"));
    Step(5);
    ASSERT_NE(list.PreviewCharacter(), nullptr);
    EXPECT_EQ(list.PreviewCharacter()->Name(), "WardenArmor") << "the later selection wins";
    // Zero proves that the overtaken load was released and not just kept out of view.
    EXPECT_EQ(engine::Addressables::ReferenceCount("ScoutArmorName"), 0) << "the superseded preview was let go";
    EXPECT_EQ(engine::Addressables::ReferenceCount("WardenArmorName"), 1);
    // The expected layer is looked up by name, so the check does not depend on its number.
    EXPECT_EQ(list.PreviewCharacter()->GetComponentInChildren<engine::MeshRenderer>(true)->GetSceneObject().Layer(),
              engine::LayerMask::NameToLayer("UI"));

    list.PopulateCharacters("NobodyArmorName");
    // The second request must stay silent, because the name is already remembered as missing.
    list.PopulateCharacters("NobodyArmorName");
    // Many more frames, so that a warning repeated later would be counted as well.
    Step(80);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NobodyArmorName"), 1);
    // A character that cannot be shown leaves the earlier preview standing.
    EXPECT_EQ(list.PreviewCharacter()->Name(), "WardenArmor");
}

TEST_F(ShopSceneTest, BoostersAreBoughtWhileTheWalletCoversThem) {
    // Just enough for one magnet at 750 coins and 5 premia, leaving 50 and 0, so a second purchase
    // must fail.
    OpenMenu(800, 5);
    engine::UiTestDriver driver(GetEngine());
    ASSERT_TRUE(driver.Click("MenuCanvas/BoosterSelector/SeeMore")) << "the selector's see-more opens the boosters";
    StepUntil([] { return Shop() != nullptr && Shop()->OpenList() != nullptr && Shop()->OpenList()->RowCount() == 6; },
              60);
    ASSERT_NE(Shop(), nullptr);
    ASSERT_EQ(Shop()->OpenList(), Shop()->itemList.Get());
    // The shop opens on its characters by default; coming from the picker, the tab control has to
    // agree with the list that is open.
    EXPECT_EQ(Shop()->_tabsController->CurrentTabId(), std::optional<int>(1)) << "with its tab selected";
    Step();

    const std::string magnet = std::string(kBoosterRows) + "PowerUpMagnet";  // 750 coins and 5 premia
    EXPECT_EQ(TextAt(magnet + "/Count"), "x00");
    // With both prices set the row shows the premium one, hence the 5 and the hidden coin icon.
    EXPECT_EQ(TextAt(magnet + "/Buy/Price"), "5");
    EXPECT_TRUE(Shown(magnet + "/Buy/Premium"));
    EXPECT_FALSE(Shown(magnet + "/Buy/Coin"));
    EXPECT_TRUE(Shown(magnet + "/WatchAd")) << "it has an ad location";
    EXPECT_TRUE(ButtonAt(magnet + "/WatchAd")->Interactable()) << "the ad system is there, the reward available";
    ASSERT_TRUE(ButtonAt(magnet + "/Buy")->Interactable());
    ASSERT_TRUE(driver.Click(magnet + "/Buy"));
    EXPECT_EQ(TextAt(magnet + "/Count"), "x01");
    EXPECT_EQ(PlayerData::instance()->wallet.Coins(), 50);
    EXPECT_EQ(PlayerData::instance()->wallet.Premia(), 0);
    EXPECT_FALSE(ButtonAt(magnet + "/Buy")->Interactable()) << "the wallet no longer covers it";
    // Taps the disabled button on purpose; the count must stay at one.
    ASSERT_TRUE(driver.Click(magnet + "/Buy"));
    EXPECT_EQ(TextAt(magnet + "/Count"), "x01") << "a tap without the money buys nothing";

    PlayerData::instance()->wallet.SetCoins(5000);
    PlayerData::instance()->wallet.SetPremia(10);
    // Setting the wallet directly does not tell the tab, so the refresh is asked for by hand.
    Shop()->itemList->Refresh();
    EXPECT_TRUE(ButtonAt(magnet + "/Buy")->Interactable()) << "affordable again, buyable again";

    Reread();
    EXPECT_EQ(PlayerData::instance()->consumables[ConsumableType::COIN_MAG], 1) << "the save holds the booster";
    // The 5000 coins above were never saved, so the save still has the 50 left by the purchase.
    EXPECT_EQ(PlayerData::instance()->wallet.Coins(), 50);
}

// The menu scene's ads manager on the mediation stand-in, answering each show as scripted.
TEST_F(ShopSceneTest, TheGetCoinsAdPaysOnlyForAnEarnedReward) {
    // One scripted ad show and the coins the wallet holds after it.
    struct Case {
        const char* name;
        sdk::ShowScript show;
        std::int32_t coinsAfter;
    };
    // The ad is shown, but no reward ever comes, as when the player leaves it early.
    sdk::ShowScript closed;
    closed.reward = sdk::RewardTiming::Never;
    sdk::ShowScript failing;
    failing.fail = true;
    // Each case starts with 10 coins; an earned reward adds 100, the other two add nothing.
    const Case cases[] = {{"earned", sdk::ShowScript{}, 110}, {"closed early", closed, 10}, {"show fails", failing, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk::MediationSdkOptions options;
        options.defaultLoad = sdk::LoadAnswer::Fill(2);
        options.defaultShow = c.show;
        // A stand-in installed again forgets the listener the game handed the last one.
        engine::NativeBridge::UnregisterJavaClass(std::string(ads::IronSourceAgent::ListenerClassName));
        // Installed before the menu opens, because the ads manager starts its ad system from the
        // menu's scene.
        sdk::MediationSdk::Install(options);
        OpenMenu(10, 0);
        engine::UiTestDriver driver(GetEngine());
        OpenShop(driver);
        WaitForAdsStarted();
        ASSERT_TRUE(ButtonAt("ShopCanvas/GetCoins")->Interactable()) << "the ads manager started";
        ASSERT_TRUE(driver.Click("ShopCanvas/GetCoins"));
        // The waiting screen covers the game and the button goes off for as long as the ad runs.
        EXPECT_TRUE(WaitingScreen::IsVisible());
        EXPECT_FALSE(ButtonAt("ShopCanvas/GetCoins")->Interactable());
        StepUntil(
            [] {
                // The ad's callbacks come from the SDK's thread, so each poll lets that thread
                // finish first.
                sdk::MediationSdk::WaitForWorker();
                return !WaitingScreen::IsVisible();
            },
            30 * 30);
        EXPECT_FALSE(WaitingScreen::IsVisible());
        // Back on after each of the outcomes, unlike a booster's ad button, which stays off once
        // its reward is claimed.
        EXPECT_TRUE(ButtonAt("ShopCanvas/GetCoins")->Interactable());
        Step();
        EXPECT_EQ(TextAt("ShopCanvas/Coins"), std::to_string(c.coinsAfter));
        Reread();
        EXPECT_EQ(PlayerData::instance()->wallet.Coins(), c.coinsAfter);
        // The loop stays within one fixture, so each case clears by hand what the destructor
        // clears between tests.
        ads::OQAdSystem::Reset();
        sdk::MediationSdk::Uninstall();
        ShopUI::Reset();
        PlayerData::Destroy();
    }
}

// The backend's answer to a reward claim: accepted, or refused as the reward client refuses.
engine::Task<void> ClaimAnswer(bool accepted) {
    // The function is a coroutine because of its co_return, so the refusal is carried by the task
    // to whoever awaits it and is not thrown at the call.
    if (!accepted) {
        throw RewardClaimError("Reward already claimed", 409);
    }
    co_return;
}

// The booster tab's ad on the menu scene's ads manager and the stand-in: a booster for a
// watched ad whose one-time reward the backend accepts, exactly once.
TEST_F(ShopSceneTest, ABoosterForAnAdIsGrantedOnceForAWatchedAdWhoseRewardIsClaimed) {
    // Besides the boosters owned afterwards, a case fixes how many claims reach the backend and
    // whether the ad button comes back.
    struct Case {
        const char* name;
        sdk::ShowScript show;
        bool accepted;
        int owned;
        int claims;
        bool buttonAfter;
    };
    // Here the reward arrives 45 frames after the ad has closed, and it must still count as
    // earned.
    sdk::ShowScript late;
    late.reward = sdk::RewardTiming::AfterClose;
    late.rewardAfterCloseFrames = 45;
    sdk::ShowScript closed;
    closed.reward = sdk::RewardTiming::Never;
    // An ad closed early sends no claim and gives the button back. A refused claim was sent once,
    // grants nothing and leaves the button off, since WatchAdFor switches it on again only for
    // NotEarned.
    const Case cases[] = {
        {"earned", sdk::ShowScript{}, true, 1, 1, false},
        {"earned just after the close", late, true, 1, 1, false},
        {"closed early", closed, true, 0, 0, true},
        {"claim refused", sdk::ShowScript{}, false, 0, 1, false},
    };
    const std::string magnet = std::string(kBoosterRows) + "PowerUpMagnet";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the reward available again; otherwise a claim accepted in an earlier case would
        // leave the button disabled.
        RewardManager::ResetForTests();
        int claims = 0;
        // The hook refers to this round's counter, so each round installs a new one and the
        // fixture's destructor removes the last.
        RewardBackend::ClaimReward = [&claims, accepted = c.accepted](std::string key) {
            EXPECT_EQ(key, "booster_magnet") << "the booster's own reward";
            ++claims;
            return ClaimAnswer(accepted);
        };
        sdk::MediationSdkOptions options;
        options.defaultLoad = sdk::LoadAnswer::Fill(2);
        options.defaultShow = c.show;
        engine::NativeBridge::UnregisterJavaClass(std::string(ads::IronSourceAgent::ListenerClassName));
        sdk::MediationSdk::Install(options);
        OpenMenu(0, 0);
        // The save file outlives the cases.
        PlayerData::instance()->consumables.erase(ConsumableType::COIN_MAG);
        ASSERT_TRUE(PlayerData::instance()->TrySave());
        engine::UiTestDriver driver(GetEngine());
        OpenBoosters(driver);
        WaitForAdsStarted();
        ASSERT_TRUE(ButtonAt(magnet + "/WatchAd")->Interactable());
        ASSERT_TRUE(driver.Click(magnet + "/WatchAd"));
        EXPECT_TRUE(WaitingScreen::IsVisible());
        EXPECT_FALSE(ButtonAt(magnet + "/WatchAd")->Interactable());
        // Serves both as the condition of the wait and, further down, just to let the SDK's thread
        // finish before a frame.
        auto adFrame = [] {
            sdk::MediationSdk::WaitForWorker();
            return !WaitingScreen::IsVisible();
        };
        StepUntil(adFrame, 30 * 30);
        ASSERT_FALSE(WaitingScreen::IsVisible());
        // Goes on for twice the 45 frames of the late reward, so that a second claim or grant
        // would show in the counts.
        for (int i = 0; i < 90; ++i) {
            adFrame();
            Step();
        }
        EXPECT_EQ(claims, c.claims);
        // Built with the tab's own formatter, so 1 is compared as x01 and 0 as x00.
        EXPECT_EQ(TextAt(magnet + "/Count"), ShopItemList::CountText(c.owned));
        EXPECT_EQ(ButtonAt(magnet + "/WatchAd")->Interactable(), c.buttonAfter);
        Reread();
        EXPECT_EQ(PlayerData::instance()->consumables[ConsumableType::COIN_MAG], c.owned) << "the save holds it";
        ads::OQAdSystem::Reset();
        sdk::MediationSdk::Uninstall();
        ShopUI::Reset();
        PlayerData::Destroy();
    }
}

TEST_F(ShopSceneTest, TheBoosterAdButtonFollowsTheRewardsAvailability) {
    // This backend accepts each claim; what is tested is how the rows react to it.
    RewardBackend::ClaimReward = [](std::string) { return ClaimAnswer(true); };
    OpenMenu(0, 0);
    // The game manager's reset of every reward's availability is behind us.
    Step(10);
    auto claim = [this](const std::string& key) {
        // Claims through the reward manager without any ad, stepping frames until the task is
        // done.
        engine::TaskHandle<bool> claimed = engine::Start(RewardManager::Instance().Claim(key));
        StepUntil([&claimed] { return claimed.IsDone(); }, 30);
        ASSERT_TRUE(claimed.IsDone());
    };
    // Claimed before the tab opens, so its row must read the state while it is set up.
    claim("booster_fly");
    engine::UiTestDriver driver(GetEngine());
    OpenBoosters(driver);
    const std::string rows = kBoosterRows;
    EXPECT_FALSE(ButtonAt(rows + "PowerUpFly/WatchAd")->Interactable()) << "claimed already in this process";
    ASSERT_TRUE(ButtonAt(rows + "PowerUpMagnet/WatchAd")->Interactable());
    // Claimed with the tab open, so this time the row's availability handler has to switch the
    // button off.
    claim("booster_magnet");
    EXPECT_FALSE(ButtonAt(rows + "PowerUpMagnet/WatchAd")->Interactable()) << "followed while the tab is open";
    // Each handler compares the key, so the claims of other boosters leave this row alone.
    EXPECT_TRUE(ButtonAt(rows + "PowerUpScore2x/WatchAd")->Interactable()) << "each row follows its own reward";
}

TEST_F(ShopSceneTest, WithoutTheAdSystemTheGetCoinsButtonLooksDisabled) {
    OpenMenu(0, 0);
    // The ad system goes away together with the menu's ads manager, which leaves the shop without
    // a service to ask.
    for (AdsManager* manager : engine::SceneManager::FindObjectsOfType<AdsManager>()) {
        engine::Destroy(manager->GetSceneObject());
    }
    // The destruction takes effect during a frame, so one passes before the service is checked.
    Step();
    ASSERT_EQ(ads::OQAdSystem::Service(), nullptr);
    engine::UiTestDriver driver(GetEngine());
    OpenShop(driver);
    EXPECT_FALSE(ButtonAt("ShopCanvas/GetCoins")->Interactable());
}

TEST_F(ShopSceneTest, TheMenusBoosterSelectorPicksAtMostOneOwnedBoosterForTheRun) {
    PlayerData::Create();
    // Given before OpenMenu, which saves the profile and loads the menu, so the selector already
    // finds them.
    PlayerData::instance()->consumables = {{ConsumableType::COIN_MAG, 2}, {ConsumableType::FLY, 1}};
    OpenMenu(0, 0);
    Step();
    auto* menu = dynamic_cast<LoadoutState*>(GameManager::Instance()->TopState());
    ASSERT_NE(menu, nullptr);
    BoosterSelector& selector = *menu->_boosterSelector;
    const std::string cells = "MenuCanvas/BoosterSelector/";
    EXPECT_TRUE(Shown(cells + "BoosterMagnet"));
    EXPECT_TRUE(Shown(cells + "BoosterFly"));
    EXPECT_FALSE(Shown(cells + "BoosterScore2x")) << "a booster the profile does not hold is hidden";
    EXPECT_EQ(TextAt(cells + "BoosterMagnet/Count"), "x2");

    engine::UiTestDriver driver(GetEngine());
    // A cell to tap and the booster that should be chosen right after it.
    struct Tap {
        const char* cell;
        ConsumableType selected;
    };
    // The taps choose the magnet, drop it by a second tap, choose it again and then move to the
    // other booster, which must release the magnet.
    for (const Tap& tap : {Tap{"BoosterMagnet", ConsumableType::COIN_MAG}, Tap{"BoosterMagnet", ConsumableType::NONE},
                           Tap{"BoosterMagnet", ConsumableType::COIN_MAG}, Tap{"BoosterFly", ConsumableType::FLY}}) {
        ASSERT_TRUE(driver.Click(cells + tap.cell));
        EXPECT_EQ(selector.SelectedConsumable(), tap.selected) << tap.cell;
        // Exactly the chosen cell looks selected, and neither of the two when the choice is NONE.
        EXPECT_EQ(ButtonAt(cells + "BoosterMagnet")->Selected(), tap.selected == ConsumableType::COIN_MAG);
        EXPECT_EQ(ButtonAt(cells + "BoosterFly")->Selected(), tap.selected == ConsumableType::FLY);
    }

    // Uses up the only one owned; the selector learns of it at the menu's refresh.
    PlayerData::instance()->Consume(ConsumableType::FLY);
    menu->Refresh();
    EXPECT_EQ(selector.SelectedConsumable(), ConsumableType::NONE) << "a booster run out is no longer chosen";
    EXPECT_FALSE(Shown(cells + "BoosterFly"));

    ASSERT_TRUE(driver.Click(cells + "BoosterMagnet"));
    ASSERT_TRUE(driver.Click("MenuCanvas/RunButton"));
    // The run state is on top as soon as the tap returns, so no frame is stepped here.
    auto* run = dynamic_cast<GameState*>(GameManager::Instance()->TopState());
    ASSERT_NE(run, nullptr);
    auto* controller = run->trackManager->characterController->GetComponent<CharacterInputController>();
    ASSERT_NE(controller->inventory.Get(), nullptr);
    EXPECT_EQ(controller->inventory->Type(), ConsumableType::COIN_MAG);
    // The booster waits in the inventory as an inactive object until the player uses it.
    EXPECT_FALSE(controller->inventory->GetSceneObject().ActiveSelf()) << "carried, not running";
    // Starting the run does not touch the stock, so both magnets are still counted.
    EXPECT_EQ(PlayerData::instance()->consumables[ConsumableType::COIN_MAG], 2) << "taken only when used";
}

TEST_F(ShopSceneTest, ThePurchasePopupsShowTheirNewsAndCloseByTheirButton) {
    std::vector<std::string> asked;
    // This static hook refers to a local vector, so it is cleared at the end of the test.
    PurchaseSuccessPopup::s_TryAskingForReview = [&asked](const std::string& trigger) { asked.push_back(trigger); };
    // Gives the picture an address of its own that leads to an existing sprite.
    engine::Addressables::AddEntry({"PackIcon", "ui/icons/Premium", {}});
    OpenMenu(0, 0);
    engine::UiTestDriver driver(GetEngine());
    OpenShop(driver);

    // Opened directly with its text, so no store has to take part.
    Shop()->_failurePopup->ShowPopup("The store is closed. Code: 3");
    EXPECT_EQ(TextAt("ShopCanvas/PurchaseFailurePopup/Panel/Message"), "The store is closed. Code: 3");
    ASSERT_TRUE(driver.Click("ShopCanvas/PurchaseFailurePopup/Panel/Close"));
    EXPECT_FALSE(Shown("ShopCanvas/PurchaseFailurePopup"));
    // A failed purchase must not lead to a review request.
    EXPECT_TRUE(asked.empty());

    PurchaseSuccessPopup& success = *Shop()->_successPopup;
    success.ShowPopup(foundation::AddressableAsset<engine::Sprite>(std::string("PackIcon")));
    // The picture loads by address and may arrive some frames after the popup is open.
    StepUntil([&success] { return success._thumb->Sprite() != nullptr; }, 10);
    ASSERT_NE(success._thumb->Sprite(), nullptr) << "the product's picture";
    // Compares the sprites' sources, since the two loads need not return the same object.
    EXPECT_EQ(success._thumb->Sprite()->source, engine::Assets::Load<engine::Sprite>("ui/icons/Premium")->source);
    ASSERT_TRUE(driver.Click("ShopCanvas/PurchaseSuccessPopup/Panel/Close"));
    EXPECT_FALSE(Shown("ShopCanvas/PurchaseSuccessPopup"));
    EXPECT_EQ(asked, std::vector<std::string>{"IAPPurchase"}) << "closing it asks for a review";

    engine::LogCapture log;
    // An address without an entry; the thumbnail still held the picture from before, so it has to
    // be emptied and not merely left alone.
    success.ShowPopup(foundation::AddressableAsset<engine::Sprite>(std::string("NoSuchIcon")));
    Step(5);
    EXPECT_EQ(success._thumb->Sprite(), nullptr) << "a picture that does not load shows none";
    PurchaseSuccessPopup::s_TryAskingForReview = nullptr;
}

}  // namespace
}  // namespace game
