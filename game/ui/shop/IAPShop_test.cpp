// The shop's currency tab as shipped, over the game's billing objects, the store stand-in and
// the local services: its cards, their purchases, and the popups those end in.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsTypes.h"
#include "billing/game/BillingGameFixture.h"
#include "engine/core/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "game/runner/character/CharacterDatabase.h"
#include "game/runner/consumables/ConsumableDatabase.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/ui/PurchaseSuccessPopup.h"
#include "game/ui/WaitingScreen.h"
#include "game/ui/shop/IAPShopCardView.h"
#include "game/ui/shop/IAPShopView.h"
#include "game/ui/shop/ShopUI.h"
#include "server/FaultSwitches.h"

namespace game::testing {
namespace {

using sdk::PurchaseOutcome;
using sdk::PurchaseScript;
using sdk::StoreSdk;

// Cards are named after their sku, so this prefix plus a sku is the path of a card, and adding
// "/Buy" gives its button.
constexpr const char* kCards = "ShopCanvas/CurrencyTab/Cards/";
constexpr const char* kFailure = "ShopCanvas/PurchaseFailurePopup";
constexpr const char* kFailureText = "ShopCanvas/PurchaseFailurePopup/Panel/Message";
constexpr const char* kSuccess = "ShopCanvas/PurchaseSuccessPopup";
// The expected failure text is this prefix followed by a three-digit code, for example "013" when
// the store reports ItemUnavailable.
constexpr const char* kGeneric = "An error occurred while processing your purchase. Please, try again later. Code: ";
constexpr const char* kPending =
    "Your purchase is waiting for the store. The premia arrive once the store completes it.";

// Runs the real shop scene on top of the billing fixture. The shop, the overlay, the profile and
// the catalogues are global state, so they are reset around each test; otherwise one test's wallet
// or open shop would show up in the next.
class IAPShopTest : public BillingGameTest {
protected:
    IAPShopTest() {
        ads::RegisterAdsTypes();
        engine::Screen::SetSize(540, 960);
        WaitingScreen::Reset();
        ShopUI::Reset();
        // The catalogues the shop loads belong to this engine.
        PlayerData::Destroy();
        CharacterDatabase::Reset();
        ThemeDatabase::Reset();
        ConsumableDatabase::Reset();
        PlayerData::Create();
        foundation::AddressableQueueRunner::EnsureInstance();
        // The hook captures this fixture, so the destructor has to clear it before the reviews
        // vector goes away.
        PurchaseSuccessPopup::s_TryAskingForReview = [this](const std::string& trigger) { reviews.push_back(trigger); };
    }
    ~IAPShopTest() override {
        PurchaseSuccessPopup::s_TryAskingForReview = nullptr;
        ShopUI::Reset();
        WaitingScreen::Reset();
        CharacterDatabase::Reset();
        ThemeDatabase::Reset();
        ConsumableDatabase::Reset();
        engine::Screen::Reset();
    }

    // Saves at once, so a test that recreates the profile starts from these numbers and not from
    // an older save. A failed assertion here returns from the helper only, not from the calling
    // test.
    void SetWallet(std::int32_t coins, std::int32_t premia) {
        PlayerData::instance()->wallet.SetCoins(coins);
        PlayerData::instance()->wallet.SetPremia(premia);
        ASSERT_TRUE(PlayerData::instance()->TrySave());
    }

    // The shop opened on its currency tab, once its cards are there.
    void OpenCurrencies() {
        // Opening is asynchronous: the shop, its currency view and the cards appear over several
        // frames, so the condition tests them in that order before touching the next. Three is the
        // number of products in the table these tests use.
        ShopUI::OpenStore(ShopUI::TabsOrder::Currencies);
        ASSERT_TRUE(
            Until([] { return Shop() != nullptr && Shop()->_iapStore && Shop()->_iapStore->Cards().size() == 3; }));
        Step(2);
    }

    // Taps a card's buy button and waits until the purchase has its answer and the overlay,
    // which blocks the pointer for a few frames after it hides, is gone.
    void BuyWithCard(const std::string& sku) {
        engine::UiTestDriver driver(GetEngine());
        ASSERT_TRUE(driver.Click(std::string(kCards) + sku + "/Buy"));
        // Checked without stepping a frame, so the overlay must already be up when the click
        // returns. This helper therefore does not suit a purchase that is answered inside the
        // click.
        EXPECT_TRUE(WaitingScreen::IsVisible()) << "the purchase runs behind the overlay";
        ASSERT_TRUE(Until([] { return !WaitingScreen::IsVisible(); }));
        Step(5);
    }

    static ShopUI* Shop() { return engine::SceneManager::FindFirstObjectOfType<ShopUI>(); }
    static bool Shown(const std::string& path) { return engine::UiTestDriver::Find(path) != nullptr; }
    static std::string TextAt(const std::string& path) {
        engine::SceneObject* object = engine::UiTestDriver::Find(path);
        // The "<hidden>" marker lets one comparison cover both the text of a popup and its
        // absence, and keeps a hidden label apart from one that is shown but empty.
        return object != nullptr ? object->GetComponent<engine::Text>()->GetText() : "<hidden>";
    }
    // Dereferences what it finds without a check, so call it only after OpenCurrencies has put the
    // cards on screen.
    static IAPShopCardView& Card(const std::string& sku) {
        return *engine::UiTestDriver::Find(kCards + sku)->GetComponent<IAPShopCardView>();
    }
    void CloseFailurePopup() {
        engine::UiTestDriver driver(GetEngine());
        ASSERT_TRUE(driver.Click(std::string(kFailure) + "/Panel/Close"));
    }

    std::int32_t Coins() const { return PlayerData::instance()->wallet.Coins(); }

    // The wallet of the profile the backend holds for the signed-in user.
    std::optional<std::pair<int, int>> ServerWallet() {
        std::optional<std::string> record = _server.Services().Games().Profile(_auth->Session()->UserId());
        // Without a stored profile the result is empty, which equals no wallet, so a test can poll
        // this until the upload has arrived.
        if (!record) {
            return std::nullopt;
        }
        nlohmann::json json = nlohmann::json::parse(*record);
        return std::pair<int, int>{json["wallet"]["Coins"].get<int>(), json["wallet"]["Premia"].get<int>()};
    }

    std::vector<std::string> reviews;
};

// Follows one purchase through all its effects: popup, wallet in memory, wallet at the backend,
// review request and save. Starting from 10 coins and 20 premia, the small pack leaves the coins
// at 10 and brings the premia to 20 + 100 = 120.
TEST_F(IAPShopTest, ACardsPurchaseReplacesTheWalletWithTheAnswersSavesAndUploadsIt) {
    InstallStore();
    StartBilling();
    SetWallet(10, 20);
    OpenCurrencies();
    std::vector<std::string> order;
    for (const engine::Ref<IAPShopCardView>& card : Shop()->_iapStore->Cards()) {
        order.push_back(card->Sku());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"premia_pack_small", "premia_pack_medium", "premia_pack_large"}))
        << "one card per product, in the table's order";
    EXPECT_EQ(TextAt(std::string(kCards) + "premia_pack_medium/Buy/Price"), "US$4.99");
    // The picture loads on its own schedule after Init, so the test waits for it instead of
    // checking once.
    ASSERT_TRUE(Until([] { return Card("premia_pack_small")._cardImage->Sprite() != nullptr; }))
        << "the product's picture";

    BuyWithCard("premia_pack_small");
    EXPECT_TRUE(Shown(kSuccess));
    EXPECT_FALSE(Shown(kFailure));
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Premia(), 120) << "the answer's wallet: the wallet at registration and the 100 granted";
    ASSERT_TRUE(Until([this] { return ServerWallet() == std::pair<int, int>{10, 120}; })) << "uploaded";
    ASSERT_TRUE(Until([] { return Shop()->_successPopup->_thumb->Sprite() != nullptr; }));
    engine::UiTestDriver driver(GetEngine());
    ASSERT_TRUE(driver.Click(std::string(kSuccess) + "/Panel/Close"));
    EXPECT_FALSE(Shown(kSuccess));
    EXPECT_EQ(reviews, std::vector<std::string>{"IAPPurchase"});

    // Recreating the profile drops the values in memory, so the 120 read next can only come from
    // the save.
    PlayerData::Destroy();
    PlayerData::Create();
    EXPECT_EQ(Premia(), 120) << "the save holds it";
}

// As the window plays it: the desktop store asks first, and the player answers with the mouse.
TEST_F(IAPShopTest, OnTheDesktopTheStoreAsksAndTheAnswerDecides) {
    sdk::StoreSdkOptions desktop = sdk::StoreSdkOptions::Desktop(GameStoreProducts());
    sdk::StoreSdk::Install(desktop);
    StartBilling();
    SetWallet(0, 0);
    OpenCurrencies();
    engine::UiTestDriver driver(GetEngine());
    // The refusal comes first: it must leave 0 premia and no popup, so the 100 premia and the
    // success popup of the second pass can only stem from the accepted purchase.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        ASSERT_TRUE(driver.Click(std::string(kCards) + "premia_pack_small/Buy"));
        // The question opens some time after the tap, and its buttons cannot be clicked before it
        // is there.
        ASSERT_TRUE(Until([] { return StoreSdk::IsAsking(); }));
        Step(2);
        EXPECT_EQ(TextAt("StoreQuestion/Label"), "Buy for $0.99?");
        ASSERT_TRUE(driver.Click(yes ? "StoreQuestion/Yes" : "StoreQuestion/No"));
        ASSERT_TRUE(Until([] { return !WaitingScreen::IsVisible(); }));
        Step(5);
        EXPECT_EQ(Premia(), yes ? 100 : 0);
        EXPECT_EQ(Shown(kSuccess), yes);
        EXPECT_FALSE(Shown(kFailure)) << "a purchase the player declined shows nothing";
    }
}

// The card's answer handler on reports a registration could bring back: only a registered
// purchase with a whole wallet changes the profile, and then it replaces it.
TEST_F(IAPShopTest, OnlyARegisteredPurchaseWithAWholeWalletReachesTheProfile) {
    InstallStore();
    StartBilling();
    OpenCurrencies();
    struct Case {
        const char* name;
        Code code;
        const char* json;
        bool credited;
    };
    // In the registered case the wallet (120, 45) differs from the old one plus the purchase (5 +
    // 0, 7 + 5 = 12), so the expected 120 and 45 prove replacement, not addition. The other cases
    // each break one condition: the wallet is missing, partial or null, the response code is not
    // 0, the text is not valid JSON, or the store status is not Success.
    const Case cases[] = {
        {"registered", Code::Success,
         R"({"ResponseCode":0,"Sku":"s","Wallet":{"_coins":120,"_premia":45},"Purchased":{"_coins":0,"_premia":5}})",
         true},
        {"no wallet", Code::Success, R"({"ResponseCode":0,"Sku":"s","Purchased":{"_coins":0,"_premia":5}})", false},
        {"half a wallet", Code::Success, R"({"ResponseCode":0,"Sku":"s","Wallet":{"_coins":120}})", false},
        {"a null wallet", Code::Success, R"({"ResponseCode":0,"Sku":"s","Wallet":null})", false},
        {"refused by the backend", Code::Success,
         R"({"ResponseCode":2,"Sku":"s","Wallet":{"_coins":120,"_premia":45}})", false},
        {"unreadable", Code::Success, "{\"ResponseCode\":", false},
        {"no answer", Code::SkuNotFound, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored for each case, so a wallet credited by an earlier one cannot pass for the
        // untouched 5 and 7.
        SetWallet(5, 7);
        // Calls the handler directly, without a store purchase, but with a real card, so the
        // outcome still travels through the card's event and the view to the shop's popups.
        IAPShopCardView::PurchaseFinished(
            engine::Ref<IAPShopCardView>(&Card("premia_pack_small")),
            billing::BillingPurchaseReport(billing::BillingStatus(c.code), c.json, "", "", "", "", std::nullopt));
        EXPECT_EQ(Coins(), c.credited ? 120 : 5);
        EXPECT_EQ(Premia(), c.credited ? 45 : 7);
        EXPECT_EQ(Shown(kSuccess), c.credited);
        // The code follows the store's status and not the reason for the refusal: reports with
        // status Success that credit nothing end in "000", and SkuNotFound ends in "002".
        EXPECT_EQ(TextAt(kFailureText),
                  c.credited ? "<hidden>" : kGeneric + std::string(c.code == Code::Success ? "000" : "002"))
            << "a failure names the report's own code";
        // The popup of this case must be gone before the next one, which checks that the other
        // popup is the one showing.
        if (c.credited) {
            Shop()->_successPopup->GetSceneObject().SetActive(false);
        } else {
            CloseFailurePopup();
        }
    }
    PlayerData::Destroy();
    PlayerData::Create();
    EXPECT_EQ(Coins(), 5) << "saved as the last case left it";
}

// One way for a purchase to fail. The script decides what the store does, the optional switch
// makes the backend's registration fail after the store has sold, and the text is the code the
// popup must end with.
struct FailureCase {
    const char* name;
    PurchaseScript script;
    std::optional<server::FaultSwitch> registration;
    const char* text;  // null: no popup
};

TEST_F(IAPShopTest, AFailedPurchaseShowsItsTextAndACancelledOneNothing) {
    InstallStore();
    StartBilling();
    SetWallet(10, 20);
    OpenCurrencies();
    // A refused registration keeps its purchase pending for the next attempt: it comes last.
    const FailureCase cases[] = {
        {"cancelled", PurchaseScript::Outcome(PurchaseOutcome::UserCanceled), std::nullopt, nullptr},
        {"the store fails", PurchaseScript::Fail("ItemUnavailable"), std::nullopt, "013"},
        {"the backend refuses the registration", PurchaseScript::Succeed(),
         server::FaultSwitch{server::Fault::EmptySuccess, 1}, "003"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripts the store's behaviour for the purchase that BuyWithCard is about to make, so it
        // has to be queued before the tap.
        StoreSdk::QueuePurchase(c.script);
        // Set only in the last case: the store succeeds there, so its "003" comes from the
        // registration step.
        if (c.registration) {
            _server.Services().Faults().Set("POST /v1/in-app-purchases", *c.registration);
        }
        BuyWithCard("premia_pack_medium");
        EXPECT_FALSE(Shown(kSuccess));
        EXPECT_EQ(TextAt(kFailureText), c.text != nullptr ? kGeneric + std::string(c.text) : "<hidden>");
        EXPECT_EQ(Coins(), 10);
        EXPECT_EQ(Premia(), 20) << "nothing credited";
        if (c.text != nullptr) {
            CloseFailurePopup();
        }
        // Clears the switch so that a fault cannot carry over into later requests.
        _server.Services().Faults().ClearAll();
    }
}

TEST_F(IAPShopTest, BeforeBillingIsReadyACardIsAnsweredAtOnce) {
    InstallStore();
    std::shared_ptr<engine::Template> billing = engine::Assets::Load<engine::Template>("billing/BillingServices");
    ASSERT_TRUE(billing);
    // Creates the billing objects directly in place of StartBilling, so the products manager
    // exists and the table fills the tab while billing is not ready yet.
    billing->Instantiate();
    OpenCurrencies();
    EXPECT_EQ(TextAt(std::string(kCards) + "premia_pack_small/Buy/Price"), "") << "no price is known yet";
    engine::UiTestDriver driver(GetEngine());
    ASSERT_TRUE(driver.Click(std::string(kCards) + "premia_pack_small/Buy"));
    // No frame has passed since the click, so the overlay went up and came down within it: the
    // products manager answered before BuyProduct returned.
    EXPECT_FALSE(WaitingScreen::IsVisible()) << "the overlay never stays up";
    Step(5);
    EXPECT_EQ(TextAt(kFailureText), kGeneric + std::string("011"));
    // The refusal came from the game's side; the store was never asked.
    EXPECT_TRUE(StoreSdk::Purchases().empty());
}

// The desktop store never defers (the device's store tells of a parent's approval that way),
// so the card hears the deferral as the products manager would pass it on; the store then
// completes the purchase later.
TEST_F(IAPShopTest, ADeferredPurchaseIsPendingNotAFailureAndIsCreditedOnceTheStoreCompletesIt) {
    InstallStore();
    StartBilling();
    SetWallet(10, 20);
    OpenCurrencies();
    // The store completes this purchase later by itself. The test only supplies the deferral,
    // which this store does not report, by calling PurchaseDeferred while the overlay is still up.
    StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::DeferredThenCompleted, 20));
    engine::UiTestDriver driver(GetEngine());
    ASSERT_TRUE(driver.Click(std::string(kCards) + "premia_pack_small/Buy"));
    ASSERT_TRUE(WaitingScreen::IsVisible());
    IAPShopCardView::PurchaseDeferred(engine::Ref<IAPShopCardView>(&Card("premia_pack_small")));
    EXPECT_FALSE(WaitingScreen::IsVisible());
    Step(5);
    EXPECT_EQ(TextAt(kFailureText), kPending) << "pending, never an error that invites paying again";
    // A deferral must not credit anything: the 20 premia change only when the store completes the
    // purchase.
    EXPECT_EQ(Premia(), 20);
    CloseFailurePopup();

    // The completion arrives with no further tap and adds the pack's 100 to the 20. The extra
    // steps after it leave time for a repeated credit, which would show as 220.
    ASSERT_TRUE(Until([this] { return Premia() == 120; }));
    Step(5);
    EXPECT_TRUE(Shown(kSuccess));
    Step(30);
    EXPECT_EQ(Premia(), 120) << "credited once";
}

}  // namespace
}  // namespace game::testing
