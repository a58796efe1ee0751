/*
 * Runs the billing manager against a scripted store, with a consumer and an analytics recorder
 * that note their calls and can be told to fail. A test installs the store, creates the manager
 * and initializes it, in that order, before it buys. What ties the cases together is the pending
 * entry: it is saved while a purchase is unsettled, kept when the store may have charged, and
 * ended once the purchase is delivered or known to be void. A buyer who is waiting gets a report
 * from Buy; deliveries with no waiting buyer are collected in redelivered.
 */
#include "billing/ZtCoreBillingManager.h"

#include <gtest/gtest.h>

#include "billing/BillingTestFixture.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

namespace billing::testing {
namespace {

using sdk::PurchaseOutcome;
using sdk::PurchaseScript;
using sdk::StoreSdk;

// Reads the saved list afresh, so it sees what a later start would find. It counts per sku, which
// HasPendingPurchase cannot do, and it returns a number so that a doubled entry shows as 2.
std::size_t PendingCount(const ZtCoreBillingManager& manager, const std::string& sku) {
    std::size_t count = 0;
    PendingPurchasesPersistence stored = PendingPurchasesPersistence::Deserialize();
    for (const PersistedProduct& entry : stored.PersistedProducts()) {
        count += entry.sku == sku ? 1 : 0;
    }
    (void)manager;
    return count;
}

// Both skus must be refused before anything with an effect happens, yet the caller still gets a
// report with its own location and trigger.
TEST_F(BillingTest, ABuyOfAnEmptyOrUnknownSkuTouchesNeitherStoreNorPendingNorAnalytics) {
    InstallStore();
    CreateManager();
    InitializeAndWait();
    // Taken after the start, so store calls made while initializing do not count against the two
    // buys.
    std::size_t storeCalls = StoreSdk::CallLog().size();
    for (auto [sku, code] :
         {std::pair<std::string, Code>{"", Code::SkuIsNullOrEmpty}, {"no_such_sku", Code::SkuNotFound}}) {
        std::optional<BillingPurchaseReport> report = Buy(sku);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Status().Code(), code);
        EXPECT_EQ(report->ResponseJson(), "");
        EXPECT_FALSE(report->IapCompletedId().has_value());
        EXPECT_EQ(report->OfferLocation(), "location");
        EXPECT_EQ(report->OfferTrigger(), "trigger");
    }
    EXPECT_EQ(StoreSdk::CallLog().size(), storeCalls);
    EXPECT_FALSE(manager->HasPendingPurchase());
    EXPECT_TRUE(analytics->calls.empty());
}

TEST_F(BillingTest, AFirstPurchaseIsDeliveredReportedOnceAndCounted) {
    InstallStore();
    CreateManager();
    InitializeAndWait();
    // The counter is static and may carry a value from earlier purchases, so the test compares
    // with this starting value and not with zero.
    int before = ZtCoreBillingManager::CumulativePurchases();
    std::optional<BillingPurchaseReport> report = Buy("premia_pack_small");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Status().Code(), Code::Success);
    EXPECT_EQ(report->ResponseJson(), R"({"sku":"premia_pack_small"})");
    ASSERT_EQ(consumer->calls.size(), 1u);
    ASSERT_EQ(StoreSdk::Purchases().size(), 1u);
    // The consumer must get the id the store gave the purchase, since that id is what a repeated
    // delivery is matched on.
    EXPECT_EQ(consumer->calls[0].purchaseId, StoreSdk::Purchases()[0].id);
    EXPECT_FALSE(manager->HasPendingPurchase());
    EXPECT_EQ(ZtCoreBillingManager::CumulativePurchases(), before + 1);
    // The total is also written to the preferences, and the saved value must agree with the one in
    // memory.
    EXPECT_EQ(engine::Preferences::GetInt(ZtCoreBillingManager::CumulativePurchasesKey), before + 1);
    // Two calls make up one attempt: the request, then the completion. The request carries the
    // same id that the report hands back as IapCompletedId.
    ASSERT_EQ(analytics->calls.size(), 2u);
    EXPECT_EQ(analytics->calls[0].kind, "request");
    EXPECT_EQ(analytics->calls[0].requestId, *report->IapCompletedId());
    EXPECT_EQ(analytics->calls[0].requestId.size(), 36u);
    EXPECT_TRUE(analytics->calls[1].success);
    EXPECT_EQ(consumer->inits, 2) << "the start-up signal and the start-up answer each report success";
}

// What each store failure does to the attempt's pending entry: kept where the store may have
// charged, so the next attempt or start delivers instead of buying again.
TEST_F(BillingTest, EachStoreFailureKeepsOrEndsThePendingEntry) {
    InstallStore();
    CreateManager();
    InitializeAndWait();
    struct Case {
        const char* failure;
        Code code;
        bool kept;
    };
    // Entries end only for answers that mean no charge was made. "not a status" says nothing about
    // a charge, so it becomes UnknownError and the entry is kept. The last row wraps UserCanceled
    // in a JSON object and must act like the bare word in the first row.
    const Case cases[] = {
        {"UserCanceled", Code::UserCanceled, false},
        {"ItemUnavailable", Code::ItemUnavailable, false},
        {"BillingUnavailable", Code::BillingUnavailable, false},
        {"FeatureNotSupported", Code::FeatureNotSupported, false},
        {"ItemNotOwned", Code::ItemNotOwned, false},
        {"ItemAlreadyOwned", Code::ItemAlreadyOwned, true},
        {"ServiceTimeout", Code::ServiceTimeout, true},
        {"ServiceDisconnected", Code::ServiceDisconnected, true},
        {"ServiceUnavailable", Code::ServiceUnavailable, true},
        {"DeveloperError", Code::DeveloperError, true},
        {"FailToRegisterOnOstrel", Code::FailToRegisterOnOstrel, true},
        {"Unauthorized", Code::Unauthorized, true},
        {"InternalOstrelError", Code::InternalOstrelError, true},
        {"OstrelBillingDeserializationError", Code::OstrelBillingDeserializationError, true},
        {"not a status", Code::UnknownError, true},
        {R"({"errorType":"UserCanceled","failureReason":"r","errorDescription":"d"})", Code::UserCanceled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        // The script has to be queued before the buy that uses it. The trace names the row when a
        // check fails, as all rows share the same lines.
        StoreSdk::QueuePurchase(PurchaseScript::Fail(c.failure));
        std::optional<BillingPurchaseReport> report = Buy("premia_pack_small");
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Status().Code(), c.code);
        EXPECT_EQ(report->ResponseJson(), "");
        EXPECT_EQ(PendingCount(*manager, "premia_pack_small"), c.kept ? 1u : 0u);
        // Calls pile up over the rows, so only the last one belongs to this attempt.
        EXPECT_EQ(analytics->calls.back().kind, "complete");
        EXPECT_FALSE(analytics->calls.back().success);
        // Clears an entry the row may have kept. With it still there, the next buy would try to
        // settle the old purchase and not send a new one to the store, so the queued failure would
        // not be met.
        manager->RemovePendingPurchaseSku("premia_pack_small");
    }
    // None of the failures may reach the consumer, whether or not the entry was kept.
    EXPECT_TRUE(consumer->calls.empty());
}

TEST_F(BillingTest, AConsumerFailureKeepsTheStoreIdAndTheNextAttemptDeliversItAsPending) {
    InstallStore();
    CreateManager();
    InitializeAndWait();
    // A single failure, meant for the first delivery; the second buy has to go through.
    consumer->answers = {Code::FailToRegisterOnOstrel};
    std::optional<BillingPurchaseReport> first = Buy("premia_pack_small");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Status().Code(), Code::FailToRegisterOnOstrel);
    PendingPurchasesPersistence stored = PendingPurchasesPersistence::Deserialize();
    ASSERT_EQ(stored.PersistedProducts().size(), 1u);
    std::string storeId = StoreSdk::Purchases().at(0).id;
    // The entry now holds the store's id, which lets the next buy deliver this purchase without a
    // second charge.
    EXPECT_EQ(stored.PersistedProducts()[0].id, storeId);

    // Taken after the failed delivery, so the later check shows just what the second attempt adds.
    int before = ZtCoreBillingManager::CumulativePurchases();
    std::optional<BillingPurchaseReport> second = Buy("premia_pack_small");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Status().Code(), Code::PendingPurchaseSuccess);
    EXPECT_EQ(StoreSdk::Purchases().size(), 1u) << "no second charge";
    ASSERT_EQ(consumer->calls.size(), 2u);
    EXPECT_EQ(consumer->calls[1].purchaseId, storeId);
    EXPECT_EQ(ZtCoreBillingManager::CumulativePurchases(), before + 1);
    EXPECT_FALSE(manager->HasPendingPurchase());
}

// An already consumed purchase is final, so the entry must go, or each later buy would try it
// again. It is not a new purchase either: the total stays as it was and analytics records no
// success.
TEST_F(BillingTest, AlreadyConsumedEndsTheEntryWithoutCounting) {
    InstallStore();
    CreateManager();
    InitializeAndWait();
    consumer->answers = {Code::PurchaseAlreadyConsumedByApp};
    int before = ZtCoreBillingManager::CumulativePurchases();
    std::optional<BillingPurchaseReport> report = Buy("premia_pack_small");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Status().Code(), Code::PurchaseAlreadyConsumedByApp);
    EXPECT_FALSE(manager->HasPendingPurchase());
    EXPECT_EQ(ZtCoreBillingManager::CumulativePurchases(), before);
    EXPECT_FALSE(analytics->calls.back().success);
}

TEST_F(BillingTest, APendingEntryWithoutIdTakesTheStoresLatestPurchaseOrEndsWhenThereIsNone) {
    InstallStore();
    CreateManager();
    InitializeAndWait();
    // Two earlier charges of the sku whose answers never came.
    StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::AnswerLostAfterCharge));
    // StartBuy does not wait for a report, which suits a buy whose answer is lost. Waiting for the
    // store to list the purchase makes sure the charge was made before the test goes on.
    auto lost = StartBuy("premia_pack_small");
    ASSERT_TRUE(Until([] { return StoreSdk::Purchases().size() == 1; }));
    StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::AnswerLostAfterCharge));
    // Dropping the entry makes the next buy a new charge instead of a pick-up of the first. The
    // store then holds two purchases of the sku, the older at index 0 and the newer at index 1.
    manager->RemovePendingPurchaseSku("premia_pack_small");
    auto lostAgain = StartBuy("premia_pack_small");
    ASSERT_TRUE(Until([] { return StoreSdk::Purchases().size() == 2; }));
    // This buy meets the entry the second one left, which has no store id. It therefore takes the
    // newest purchase, index 1, and the older one is not delivered.
    std::optional<BillingPurchaseReport> report = Buy("premia_pack_small");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Status().Code(), Code::PendingPurchaseSuccess);
    ASSERT_EQ(consumer->calls.size(), 1u);
    EXPECT_EQ(consumer->calls[0].purchaseId, StoreSdk::Purchases()[1].id);

    // No purchase of the sku in the store: the entry ends with NoPurchaseFound.
    StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::NoAnswer));
    auto unanswered = StartBuy("premia_pack_medium");
    // Lets the unanswered buy run far enough to save its entry, so that the next buy finds one to
    // settle.
    Step(3);
    std::optional<BillingPurchaseReport> none = Buy("premia_pack_medium");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Status().Code(), Code::NoPurchaseFound);
    EXPECT_FALSE(none->IapCompletedId().has_value());
    EXPECT_EQ(PendingCount(*manager, "premia_pack_medium"), 0u);
}

TEST_F(BillingTest, AtStartEveryPendingAndUnacknowledgedPurchaseIsDeliveredAgain) {
    InstallStore();
    CreateManager();
    InitializeAndWait();
    // A consumer failure leaves an entry with the store id; a lost answer leaves an
    // unacknowledged purchase whose entry is then dropped by hand.
    consumer->answers = {Code::UnknownError};
    // Only asks that a report came back; the delivery itself fails here, which is what leaves the
    // entry behind.
    ASSERT_TRUE(Buy("premia_pack_small"));
    StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::AnswerLostAfterCharge));
    auto lost = StartBuy("premia_pack_medium");
    ASSERT_TRUE(Until([] { return StoreSdk::Purchases().size() == 2; }));
    // With the entry gone, the store's own record of an unacknowledged purchase is the one thing
    // that can bring this purchase back.
    manager->RemovePendingPurchaseSku("premia_pack_medium");

    Restart();
    InitializeAndWait();
    ASSERT_TRUE(Until([this] { return redelivered.size() == 2; }));
    // Compared as a set, because the order in which the two purchases are delivered does not
    // matter.
    std::set<std::string> delivered;
    for (const TestConsumer::Call& call : consumer->calls) {
        delivered.insert(call.purchaseId);
    }
    EXPECT_EQ(delivered, (std::set<std::string>{StoreSdk::Purchases()[0].id, StoreSdk::Purchases()[1].id}));
    // One call for each purchase: an entry and the store's record of the same purchase must not
    // both lead to a delivery.
    EXPECT_EQ(consumer->calls.size(), 2u);
    EXPECT_FALSE(manager->HasPendingPurchase());
    // Either code will do, as one purchase comes from a saved entry and the other from the store
    // alone.
    for (const BillingPurchaseReport& report : redelivered) {
        EXPECT_TRUE(report.Status().Code() == Code::Success || report.Status().Code() == Code::PendingPurchaseSuccess);
    }
}

TEST_F(BillingTest, AStoreThatNeverAnswersTimesOutKeepingTheEntryAndALateAnswerIsStillDelivered) {
    // Set before the manager exists, and short enough for the store's deferred answer to come
    // after it.
    engine::Settings::Set(ZtCoreBillingManager::StoreAnswerTimeoutSetting, 0.5);
    InstallStore();
    CreateManager();
    InitializeAndWait();
    StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::DeferredThenCompleted, 60));
    std::optional<BillingPurchaseReport> report = Buy("premia_pack_small");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Status().Code(), Code::ServiceTimeout);
    // A timeout does not tell whether the store charged, so the entry must outlive it.
    EXPECT_EQ(PendingCount(*manager, "premia_pack_small"), 1u);
    // The buyer already has its ServiceTimeout report, so the late answer arrives as a redelivery.
    // It ends as Success and settles the entry.
    ASSERT_TRUE(Until([this] { return redelivered.size() == 1; }));
    EXPECT_EQ(redelivered[0].Status().Code(), Code::Success);
    EXPECT_FALSE(manager->HasPendingPurchase());
}

TEST_F(BillingTest, ADuplicateStoreAnswerIsDeliveredOnce) {
    InstallStore();
    CreateManager();
    InitializeAndWait();
    StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::DuplicateAnswer));
    std::optional<BillingPurchaseReport> report = Buy("premia_pack_small");
    ASSERT_TRUE(report);
    // Gives the second answer time to arrive; without these steps the checks could pass before the
    // duplicate was handled.
    Step(10);
    EXPECT_EQ(consumer->calls.size(), 1u);
    EXPECT_TRUE(redelivered.empty());
}

// Analytics is a side channel: its failure may change neither the buyer's result nor the settling
// of the entry.
TEST_F(BillingTest, FailingAnalyticsNeverStopTheReport) {
    InstallStore();
    CreateManager();
    InitializeAndWait();
    analytics->failing = true;
    std::optional<BillingPurchaseReport> report = Buy("premia_pack_small");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Status().Code(), Code::Success);
    EXPECT_FALSE(manager->HasPendingPurchase());
}

TEST_F(BillingTest, ANonConsumableIsKeptInTheLocalFileOnce) {
    InstallStore();
    CreateManager();
    InitializeAndWait();
    ASSERT_TRUE(Buy("premia_pack_small"));
    // An ordinary pack leaves nothing in the local file, so the single entry found later comes
    // from the skin.
    EXPECT_TRUE(manager->GetCachedPurchases().empty());
    ASSERT_TRUE(Buy("lantern_skin"));
    ASSERT_TRUE(Buy("lantern_skin"));
    ASSERT_EQ(manager->GetCachedPurchases().size(), 1u);
    EXPECT_EQ(manager->GetCachedPurchases()[0].sku, "lantern_skin");
    // The list is read again without initializing, so it must come from the local file and not
    // from the store.
    Restart();
    EXPECT_EQ(manager->GetCachedPurchases().size(), 1u);
}

TEST_F(BillingTest, AStartThatFailsReportsItAndLeavesBillingUninitialised) {
    sdk::StoreSdkOptions options;
    options.startSucceeds = false;
    // Sent by the store while it starts. Its errorCode "E" has to appear as the failure reason of
    // the first status.
    options.startSignals = {R"({"signal":"PurchaseInitializationFailed","errorCode":"E"})"};
    InstallStore(options);
    CreateManager();
    std::vector<BillingStatus> statuses;
    // Initialize is called directly because the callback runs twice here: first for the failure
    // signal, then for the failed start itself.
    manager->Initialize("t", "u", {"premia_pack_small"},
                        [&statuses](const BillingStatus& s) { statuses.push_back(s); });
    ASSERT_TRUE(Until([&statuses] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses[0].Code(), Code::PlayBillingPurchaseUpdateFailed);
    EXPECT_EQ(statuses[0].FailureReason(), "E");
    EXPECT_EQ(statuses[1].Code(), Code::ServiceUnavailable);
    EXPECT_FALSE(manager->IsInitialized());
    // Asking for the sku at the start is not enough; a failed start leaves no product to look up.
    EXPECT_EQ(manager->GetProduct("premia_pack_small"), nullptr);
}

TEST_F(BillingTest, PurchaseIdsNeverReachThePlainLog) {
    // Created first, so lines written during the start are captured as well.
    engine::LogCapture log;
    InstallStore();
    CreateManager();
    InitializeAndWait();
    // One failed and one repeated delivery take the id through the consumer failure, the saved
    // entry and the pending path, each a place where it could be logged.
    consumer->answers = {Code::FailToRegisterOnOstrel};
    ASSERT_TRUE(Buy("premia_pack_small"));
    ASSERT_TRUE(Buy("premia_pack_small"));
    std::string id = StoreSdk::Purchases().at(0).id;
    // An empty id would make the search below meaningless.
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(log.Count(id), 0);
    EXPECT_EQ(log.Count("user-token"), 0);
}

}  // namespace
}  // namespace billing::testing
