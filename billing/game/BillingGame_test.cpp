/*
 * Checks the game's purchase path against local services and a scripted store. The consumer tests
 * register single transactions directly, without the store, and compare the status and JSON that
 * come back. The later ones build billing from its template, script the store's next purchase or a
 * fault on the registration route, and read the profile's wallet to see what was credited.
 * Restarts between the steps show which purchases are picked up again and that none is credited
 * twice.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "billing/game/BillingGameFixture.h"
#include "billing/game/BillingStartUp.h"
#include "billing/game/InAppAnalyticsProvider.h"
#include "billing/game/InAppPurchaseConsumerProvider.h"
#include "billing/game/PurchaseErrorHelper.h"
#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"
#include "server/FaultSwitches.h"

namespace game::testing {
namespace {

using sdk::PurchaseOutcome;
using sdk::PurchaseScript;
using sdk::StoreSdk;

// Faults are set under this key, so it has to match the request that registers a purchase, or the
// fault never fires.
constexpr const char* kRegistration = "POST /v1/in-app-purchases";

// The status stays empty until the callback runs, so it also serves as the sign that an answer
// came.
struct Answer {
    std::optional<billing::BillingStatus> status;
    std::string json;
};

class ConsumerBase : public BillingGameTest {
protected:
    // One registration through the game's consumer, to its answer.
    Answer Register(const std::string& purchaseId, const std::string& sku) {
        // The callback shares ownership, so an answer that arrives after the wait has given up
        // still writes to live memory.
        auto answer = std::make_shared<Answer>();
        consumer.ProcessPurchase(purchaseId, sku,
                                 [answer](const billing::BillingStatus& status, const std::string& json) {
                                     answer->status = status;
                                     answer->json = json;
                                 });
        // The result of the wait is ignored here: after ten seconds without an answer the status
        // is still empty, which the caller's assertion catches.
        Until([answer] { return answer->status.has_value(); });
        return *answer;
    }

    InAppPurchaseConsumerProvider consumer;
};

class ConsumerTest : public ConsumerBase {
protected:
    // A fatal failure of SignIn in the constructor makes googletest skip the test body, so no test
    // runs without its session.
    ConsumerTest() { SignIn(); }
};

// The controller is ready, but nobody signed in.
class ConsumerWithoutSessionTest : public ConsumerBase {};

TEST_F(ConsumerTest, ASuccessAnswersTheWalletAfterThePurchase) {
    PlayerData::instance()->wallet.SetCoins(10);
    PlayerData::instance()->wallet.SetPremia(20);
    // The pack adds 550 to the 20 premia held, so the answer must say 570, while the profile keeps
    // its 20 until someone applies the report.
    Answer answer = Register(_server.IssueTransaction("premia_pack_medium"), "premia_pack_medium");
    ASSERT_TRUE(answer.status);
    EXPECT_EQ(answer.status->Code(), Code::Success);
    // Comparing the whole text pins the member names and their order as well as the amounts.
    EXPECT_EQ(answer.json, R"({"ResponseCode":0,"Sku":"premia_pack_medium","Wallet":{"_coins":10,"_premia":570},)"
                           R"("Purchased":{"_coins":0,"_premia":550},"ErrorMessage":""})");
    EXPECT_EQ(PlayerData::instance()->wallet.Premia(), 20) << "the consumer never changes the profile";
}

TEST_F(ConsumerTest, EachBackendAnswerBecomesItsCodes) {
    struct Case {
        const char* name;
        // A function rather than a string, so an id is obtained when its case runs and owes
        // nothing to the cases before it.
        std::function<std::string()> transaction;
        std::optional<server::FaultSwitch> fault;
        const char* sku;
        Code code;
        std::int32_t responseCode;
    };
    auto issued = [this] { return _server.IssueTransaction("premia_pack_small"); };
    // The held answer takes 4000 ms against the fixture's registration time-out of two seconds, so
    // the client gives up first, well inside the ten seconds the test waits.
    const Case cases[] = {
        {"unknown sku (404)", issued, std::nullopt, "no_such_pack", Code::SkuNotFound, 2},
        {"never issued (422)", [] { return std::string("forged"); }, std::nullopt, "premia_pack_small",
         Code::FailToRegisterOnOstrel, 1},
        {"200 with no body", issued, server::FaultSwitch{server::Fault::EmptySuccess, 1}, "premia_pack_small",
         Code::FailToRegisterOnOstrel, 1},
        {"500", issued, server::FaultSwitch{server::Fault::EmptyServerError, 1}, "premia_pack_small",
         Code::UnknownError, -1},
        {"dropped", issued, server::FaultSwitch{server::Fault::DropConnection, 1}, "premia_pack_small",
         Code::UnknownError, -1},
        {"held past the time-out", issued, server::FaultSwitch{server::Fault::Hold, 1, std::chrono::milliseconds(4000)},
         "premia_pack_small", Code::UnknownError, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) {
            _server.Services().Faults().Set(kRegistration, *c.fault);
        }
        Answer answer = Register(c.transaction(), c.sku);
        ASSERT_TRUE(answer.status);
        EXPECT_EQ(answer.status->Code(), c.code);
        std::optional<InAppRequestResponse> response = InAppRequestResponse::FromJson(answer.json);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->ResponseCode, c.responseCode);
        // Here the backend gave no usable answer, yet the consumer still hands over JSON that
        // parses; its amounts must be zero so that nothing invented reaches a wallet.
        if (c.responseCode == -1) {
            EXPECT_EQ(response->Wallet.Premia(), 0);
            EXPECT_EQ(response->Purchased.Premia(), 0);
        }
        // A fault that no request used up would otherwise hit the next case.
        _server.Services().Faults().ClearAll();
    }
}

// One transaction is registered three times. The first time the backend processes it but the
// connection drops, so the client knows only an unknown error. The second attempt must come back
// as a success with the 100 premia, or the player would have paid for nothing. The third follows a
// delivered answer and must credit nothing.
TEST_F(ConsumerTest, AlreadyProcessedCreditsOnlyWhenTheFirstAnswerWasLost) {
    std::string lost = _server.IssueTransaction("premia_pack_small");
    _server.Services().Faults().Set(kRegistration, server::FaultSwitch{server::Fault::ProcessThenDrop, 1});
    EXPECT_EQ(Register(lost, "premia_pack_small").status->Code(), Code::UnknownError);
    Answer again = Register(lost, "premia_pack_small");
    EXPECT_EQ(again.status->Code(), Code::Success);
    EXPECT_EQ(InAppRequestResponse::FromJson(again.json)->Purchased.Premia(), 100);

    // Registered and answered before: the duplicate it says, crediting nothing.
    Answer duplicate = Register(lost, "premia_pack_small");
    EXPECT_EQ(duplicate.status->Code(), Code::PurchaseAlreadyConsumedByApp);
    EXPECT_EQ(InAppRequestResponse::FromJson(duplicate.json)->ResponseCode, 3);
}

TEST_F(ConsumerWithoutSessionTest, NoSessionIsAnUnknownErrorAndSubscriptionsAreNeverAnswered) {
    ASSERT_FALSE(_auth->HasSession());
    EXPECT_EQ(Register("t", "premia_pack_small").status->Code(), Code::UnknownError);
    bool answered = false;
    consumer.ProcessSubscription("t", "s",
                                 [&answered](const billing::BillingStatus&, const std::string&) { answered = true; });
    // Silence cannot be waited for, so a few engine steps give a wrongly sent answer the chance to
    // arrive.
    Step(5);
    EXPECT_FALSE(answered);
}

// The number is the enumerator's value padded with zeros to three places, so 7 reads "007" and 36
// reads "036".
TEST(PurchaseErrorHelperTest, TheTextNamesTheCodeInThreeDigits) {
    EXPECT_EQ(PurchaseErrorHelper::ComposedErrorMessage(Code::Deferred),
              "An error occurred while processing your purchase. Please, try again later. Code: 036");
    // The loop deduces the list's element type from the entry that names std::pair; the plain
    // braces after it depend on that.
    for (auto [code, digits] : {std::pair{Code::SkuIsNullOrEmpty, "038"},
                                {Code::EmptyProducts, "039"},
                                {Code::PlayBillingPurchaseUpdateFailed, "040"},
                                {Code::AppPaused, "007"}}) {
        EXPECT_EQ(
            PurchaseErrorHelper::ComposedErrorMessage(code),
            std::string("An error occurred while processing your purchase. Please, try again later. Code: ") + digits);
    }
    // A cancellation has its own sentence but keeps the code suffix, whereas LocalizedErrorMessage
    // gives the sentence alone.
    EXPECT_EQ(PurchaseErrorHelper::ComposedErrorMessage(Code::UserCanceled), "Transaction cancelled by user Code: 010");
    EXPECT_EQ(PurchaseErrorHelper::LocalizedErrorMessage(Code::PurchaseNotValidatedByApp),
              "Purchase could not be validated by app. Please try to close and open app again or contact support.");
}

TEST_F(BillingGameTest, PurchaseAnalyticsReportSuccessesToAttributionAndMapEveryReason) {
    using Reason = analytics::PurchaseFailure::Reason;
    EXPECT_EQ(InAppAnalyticsProvider::ReasonOf(Code::PendingPurchaseSuccess), Reason::None);
    EXPECT_EQ(InAppAnalyticsProvider::ReasonOf(Code::PurchaseAlreadyConsumedByApp),
              Reason::PurchaseAlreadyConsumedByApp);
    EXPECT_EQ(InAppAnalyticsProvider::ReasonOf(Code::AppPaused), Reason::Unknown);
    EXPECT_EQ(InAppAnalyticsProvider::ReasonOf(Code::BillingUnavailable), Reason::StoreNotInitialized);
    EXPECT_EQ(InAppAnalyticsProvider::ReasonOf(Code::InternalOstrelError), Reason::FailToRegisterOnServer);
    EXPECT_EQ(InAppAnalyticsProvider::ReasonOf(Code::ErrorToFetchProducts), Reason::PurchasingUnavailable);
    EXPECT_EQ(InAppAnalyticsProvider::ReasonOf(Code::OstrelBadRequestError), Reason::OstrelBadRequestError);
    EXPECT_EQ(InAppAnalyticsProvider::ReasonOf(Code::AppStoreRequestError), Reason::AppStoreRequestError);
    EXPECT_EQ(InAppAnalyticsProvider::ReasonOf(Code::Deferred), Reason::Deferred);
    // A value without a mapping of its own must fall back to Unknown.
    EXPECT_EQ(InAppAnalyticsProvider::ReasonOf(static_cast<Code>(77)), Reason::Unknown);

    int reports = 0;
    // Stands in for the Java attribution class and counts the calls that reach it.
    engine::JavaClassDefinition attribution;
    attribution.StaticMethod("LogPurchaseEvent", [&reports](const engine::JavaArgs&) { ++reports; });
    engine::NativeBridge::RegisterJavaClass("com.hollin.grendova.norvikInterfaces.AppsFlyerEventsNorvikInterface",
                                            attribution);
    InAppAnalyticsProvider provider;
    auto complete = [&provider](Code code, bool success) {
        provider.LogPurchaseComplete("r", "o", "g", 0.99f, "USD", "s",
                                     billing::BillingData::BillingPlatformType::PlayStore, "l", "t", success, code, "",
                                     "", "c");
    };
    complete(Code::PendingPurchaseSuccess, true);
    complete(Code::PurchaseAlreadyConsumedByApp, false);
    // Of one successful and one failed purchase, only the success may reach attribution, hence one
    // report.
    EXPECT_EQ(reports, 1);
    // The registered lambda refers to the local counter, so it has to go before the test returns.
    // Its removal also leaves the next call without an attribution class.
    engine::NativeBridge::UnregisterJavaClass("com.hollin.grendova.norvikInterfaces.AppsFlyerEventsNorvikInterface");
    complete(Code::Success, true);  // a failing attribution is logged, never thrown
}

TEST_F(BillingGameTest, APurchaseBeforeBillingIsReadyIsAnsweredAFailure) {
    InstallStore();
    std::shared_ptr<engine::Template> billing = engine::Assets::Load<engine::Template>("billing/BillingServices");
    IAPProductsManager* notStarted = billing->Instantiate().GetComponent<IAPProductsManager>();
    std::optional<billing::BillingPurchaseReport> report;
    // Init was never called on this manager. The report is checked without stepping the engine, so
    // the refusal has to arrive before BuyProduct returns.
    notStarted->BuyProduct(
        "premia_pack_small", [&report](const billing::BillingPurchaseReport& r) { report = r; }, nullptr);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Status().Code(), Code::ServiceUnavailable);
    EXPECT_EQ(notStarted->GetLocalizedPrice("premia_pack_small"), "") << "an unknown price is empty, never a crash";
}

TEST_F(BillingGameTest, PricesAndANewSessionOnceStarted) {
    InstallStore();
    ASSERT_FALSE(_auth->HasSession());
    StartBilling();
    EXPECT_TRUE(_auth->HasSession()) << "billing's start-up signs in anonymously when nobody is signed in";
    EXPECT_EQ(products->GetLocalizedPrice("premia_pack_medium"), "US$4.99");
    EXPECT_EQ(products->GetLocalizedPrice("no_such_pack"), "");
    auto other = std::make_shared<UserSession>();
    // The token is a real one from the local services; only the user id is made up.
    other->SetUserToken(_server.SignIn());
    other->SetUserId("other");
    products->UpdateSession(other);
    EXPECT_TRUE(products->IsReady());
    std::vector<std::string> calls = StoreSdk::CallLog();
    // The manager being ready would not prove the hand-over; the store's call log shows that the
    // new token got that far.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "updateSessionToken"), calls.end());
    // A missing session must neither throw nor take billing out of its ready state.
    products->UpdateSession(nullptr);
    EXPECT_TRUE(products->IsReady());
}

// As the game starts it: nobody signed in, so billing's start-up signs in anonymously, and the
// session that login publishes starts billing once, not a second time through the listener.
TEST_F(BillingGameTest, TheGamesStartUpSignsInAndHandsLaterSessionsOn) {
    InstallStore();
    IAPProductsManager* started = game::StartBilling(*_auth);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(game::StartBilling(*_auth), started) << "placed once";
    ASSERT_TRUE(Until([started] { return started->IsReady(); }));
    EXPECT_TRUE(_auth->HasSession());
    std::vector<std::string> calls = StoreSdk::CallLog();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "startSdk"), 1);

    SignIn();
    calls = StoreSdk::CallLog();
    // The count covers the whole log, so one entry also shows that the first login, which started
    // billing, sent no extra token update.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "updateSessionToken"), 1) << "a new session reaches billing";
    EXPECT_TRUE(started->IsReady());
}

TEST_F(BillingGameTest, TheHappyPathCreditsThePackOnceAndCountsIt) {
    InstallStore();
    StartBilling();
    // The total is cumulative, so the test compares it with its starting value instead of assuming
    // zero.
    int before = billing::ZtCoreBillingManager::CumulativePurchases();
    std::optional<billing::BillingPurchaseReport> report = Buy("premia_pack_small");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Status().Code(), Code::Success);
    EXPECT_EQ(Response(*report)->ResponseCode, 0);
    EXPECT_EQ(Premia(), 100);
    ASSERT_TRUE(Buy("premia_pack_large"));
    // 100 from the small pack and 1200 from the large one.
    EXPECT_EQ(Premia(), 1300);
    EXPECT_EQ(billing::ZtCoreBillingManager::CumulativePurchases(), before + 2);
    // After this, the wallet and the total can only come from what was saved, and a purchase left
    // unfinished would show up as a second credit.
    Restart();
    EXPECT_EQ(Premia(), 1300);
    EXPECT_EQ(billing::ZtCoreBillingManager::CumulativePurchases(), before + 2);
}

// The store charges but its answer never reaches the game, so the purchase has to be recovered
// from the store at the next start.
TEST_F(BillingGameTest, AChargeWhoseAnswerIsLostIsCreditedOnceAfterARestart) {
    InstallStore();
    StartBilling();
    StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::AnswerLostAfterCharge));
    ReportSlot lost = StartBuy("premia_pack_medium");
    // Waits for the charge in the store's own records, because the report in the slot cannot be
    // counted on here.
    ASSERT_TRUE(Until([] { return StoreSdk::Purchases().size() == 1; }));
    Restart();
    ASSERT_TRUE(Until([this] { return Premia() == 550; }));
    // The first restart credits the pack; this second one checks that the purchase was also
    // finished, since a repeat would bring the wallet to 1100.
    Restart();
    // Leaves time for a wrong second credit to appear before the wallet is read.
    Step(30);
    EXPECT_EQ(Premia(), 550);
    EXPECT_FALSE(manager->HasPendingPurchase());
}

TEST_F(BillingGameTest, ARegistrationAnswerLostAfterTheBackendIsCreditedOnceAtTheNextStart) {
    InstallStore();
    StartBilling();
    // The backend registers the purchase and then drops the connection, so the game reports a
    // failure for a pack that is paid and registered.
    _server.Services().Faults().Set(kRegistration, server::FaultSwitch{server::Fault::ProcessThenDrop, 1});
    std::optional<billing::BillingPurchaseReport> failed = Buy("premia_pack_small");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->Status().Code(), Code::UnknownError);
    EXPECT_EQ(Premia(), 0);
    // The new start registers the same purchase again, and the consumer must treat the backend's
    // "already processed" as the lost success, not as a duplicate.
    Restart();
    ASSERT_TRUE(Until([this] { return Premia() == 100; }));
    // A fresh purchase of the same sku shows that the recovered one no longer blocks it: 100
    // becomes 200.
    std::optional<billing::BillingPurchaseReport> next = Buy("premia_pack_small");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Status().Code(), Code::Success);
    EXPECT_EQ(Premia(), 200);
}

TEST_F(BillingGameTest, ARestartMidPurchaseAndADuplicateAnswerCreditOnce) {
    InstallStore();
    StartBilling();
    StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::DeferredThenCompleted, 20));
    ReportSlot interrupted = StartBuy("premia_pack_small");
    // The restart has to fall after the store has recorded the purchase but before the game has
    // dealt with it, so the test waits on the store and not on the slot.
    ASSERT_TRUE(Until([] { return StoreSdk::Purchases().size() == 1; }));
    Restart();
    ASSERT_TRUE(Until([this] { return Premia() == 100; }));
    StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::DuplicateAnswer));
    ASSERT_TRUE(Buy("premia_pack_small"));
    // The store answers this purchase twice; the extra steps let the second answer arrive, and
    // crediting it would give 300 instead of 200.
    Step(20);
    EXPECT_EQ(Premia(), 200);
}

}  // namespace
}  // namespace game::testing
