/*
 * Checks the path between the store port and the native side at several depths: how answer texts
 * become records and statuses, which arguments the Android and iOS bridges hand over, and how the
 * editor bridge and the desktop store behave. The record tests call the parsers directly. The
 * bridge tests share a fixture; those that go through the store create the manager first, after
 * installing a store or choosing the editor setting. Answers that arrive later are awaited with
 * Until, while the editor bridge's are checked straight after the call.
 */
#include <gtest/gtest.h>

#include "billing/BillingTestFixture.h"
#include "billing/StoreRecords.h"
#include "billing/store/OstrelBillingPlugins.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"
#include "sdk/store/StoreQuestion.h"

namespace billing::testing {
namespace {

TEST(StoreRecordsTest, StartUpSignalsBecomeStatusesAndOtherTextsNothing) {
    EXPECT_EQ(OstrelBillingImpl::ReadStatusUpdate("BillingInitialized")->Code(), Code::Success);
    // The signal is found anywhere in the text, so a prefix such as "state: " does no harm.
    EXPECT_EQ(OstrelBillingImpl::ReadStatusUpdate("state: BillingUnavailable")->Code(), Code::ServiceUnavailable);
    std::optional<BillingStatus> failed =
        OstrelBillingImpl::ReadStatusUpdate(R"({"signal":"PurchaseInitializationFailed","errorCode":"E"})");
    // Asserted before the uses below, which would otherwise dereference an empty optional.
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->Code(), Code::PlayBillingPurchaseUpdateFailed);
    EXPECT_EQ(failed->FailureReason(), "E");
    EXPECT_EQ(failed->ErrorDescription(), "E");
    // Without a JSON body there is no error code to read; the failure is still reported, with an
    // empty reason.
    EXPECT_EQ(OstrelBillingImpl::ReadStatusUpdate("PurchaseInitializationFailed")->FailureReason(), "");
    EXPECT_FALSE(OstrelBillingImpl::ReadStatusUpdate("Connecting"));
}

TEST(StoreRecordsTest, RecordsReadMembersByNameAndKeepDefaultsForTheRest) {
    // The unknown member "extra" is ignored, and "orderId" holds a number where a text is
    // expected, so it keeps its empty default.
    std::optional<BillingPurchase> purchase =
        BillingPurchase::Parse(R"({"id":"p1","sku":"s","isAcknowledged":true,"extra":1,"orderId":7})");
    ASSERT_TRUE(purchase);
    EXPECT_EQ(purchase->Id(), "p1");
    EXPECT_EQ(purchase->OrderId(), "");
    EXPECT_TRUE(purchase->IsAcknowledged());
    EXPECT_FALSE(BillingPurchase::Parse("not json"));
    EXPECT_FALSE(BillingPurchase::Parse("[]"));
    // 1e300 is far beyond the largest float (about 3.4e38), so that price stays at 0. The bare 3
    // is no object but still takes a place in the list, which makes three entries.
    std::optional<BillingQueryProductsData> products =
        BillingQueryProductsData::Parse(R"({"products":[{"sku":"a","price":1e300},{"sku":"b","price":2.5}, 3]})");
    ASSERT_TRUE(products);
    ASSERT_EQ(products->products.size(), 3u);
    EXPECT_EQ(products->products[0].Price(), 0.0f);
    EXPECT_EQ(products->products[1].Price(), 2.5f);
    // A missing list reads as an empty one, not as a failure.
    EXPECT_EQ(BillingQueryProductsData::Parse("{}")->products.size(), 0u);
    BillingProduct back = BillingProduct::FromJson(products->products[1].ToJson());
    EXPECT_EQ(back.Sku(), "b");
}

class BridgeTest : public BillingTest {};

// Looks through the recorded Java calls for the bridge's class. Callback names come ahead of the
// payload, so "fetchProducts" has its sku array at index 3, while the additional status callback
// of "startSdk" pushes the token to 4 and the user id to 5.
TEST_F(BridgeTest, TheAndroidBridgeCallsTheJavaClassWithTheCallbackNamesFirst) {
    InstallStore();
    CreateManager();
    InitializeAndWait();
    bool sawFetch = false;
    bool sawStart = false;
    for (const engine::JavaCall& call : engine::NativeBridge::JavaCalls()) {
        if (call.className != OstrelBillingPluginAndroid::JavaClass()) {
            continue;
        }
        if (call.methodName == "fetchProducts") {
            sawFetch = true;
            ASSERT_EQ(call.args.size(), 4u);
            EXPECT_EQ(call.args[1].As<std::string>(), "OnSuccess");
            EXPECT_EQ(call.args[2].As<std::string>(), "OnError");
            EXPECT_EQ(call.args[3].As<engine::JavaStringArray>(),
                      (engine::JavaStringArray{"lantern_skin", "premia_pack_medium", "premia_pack_small"}));
        }
        if (call.methodName == "startSdk") {
            sawStart = true;
            ASSERT_EQ(call.args.size(), 6u);
            EXPECT_EQ(call.args[3].As<std::string>(), "OnStatusUpdate");
            EXPECT_EQ(call.args[4].As<std::string>(), "user-token");
            EXPECT_EQ(call.args[5].As<std::string>(), "user-id");
        }
    }
    // The checks inside the loop run only for calls that were found; these flags make the test
    // fail if either call never happened.
    EXPECT_TRUE(sawFetch);
    EXPECT_TRUE(sawStart);
}

TEST_F(BridgeTest, APurchaseFailureReachesTheFailureCallbackAsItsStatus) {
    InstallStore();
    CreateManager();
    std::optional<BillingStatus> failure;
    // Queued before the request, so that the scripted failure is in place when the purchase
    // starts.
    sdk::StoreSdk::QueuePurchase(sdk::PurchaseScript::Fail("UserCanceled"));
    store->RequestPurchase(
        "premia_pack_small", nullptr, [&failure](const BillingStatus& s) { failure = s; }, nullptr);
    ASSERT_TRUE(Until([&failure] { return failure.has_value(); }));
    EXPECT_EQ(failure->Code(), Code::UserCanceled);
    EXPECT_EQ(failure->Message(), "User canceled the billing flow.");
}

TEST_F(BridgeTest, TheEditorBridgeIsChosenOnlyBySettingAndBuysAtOnce) {
    EXPECT_NE(dynamic_cast<OstrelBillingPluginAndroid*>(OstrelBillingPluginFactory::Create().get()), nullptr);
    // Set before CreateManager, because the bridge is chosen when it is created and not looked up
    // again for a purchase.
    engine::Settings::Set(OstrelBillingPluginFactory::EditorStoreSetting, true);
    ASSERT_NE(dynamic_cast<OstrelBillingPluginEditor*>(OstrelBillingPluginFactory::Create().get()), nullptr);
    CreateManager();
    std::optional<BillingPurchase> bought;
    store->RequestPurchase(
        "gems", [&bought](const BillingPurchase& p) { bought = p; }, nullptr, nullptr);
    // No waiting here: the editor bridge answers before RequestPurchase returns.
    ASSERT_TRUE(bought);
    // A GUID in text form has 36 characters, 32 hex digits and 4 hyphens; the suffix follows from
    // index 36.
    EXPECT_EQ(bought->Id().size(), 36u + std::string("-EditorTest").size());
    EXPECT_EQ(bought->Id().substr(36), "-EditorTest");
    EXPECT_EQ(bought->State(), "PURCHASED");
    std::vector<BillingPurchase> listed;
    store->GetRegisteredPurchases([&listed](const std::vector<BillingPurchase>& p) { listed = p; }, nullptr);
    ASSERT_EQ(listed.size(), 3u);
    // The editor's list is numbered from 1, so index 2 holds "test3.sku".
    EXPECT_EQ(listed[2].Sku(), "test3.sku");
    std::vector<BillingProduct> products;
    store->FetchProducts(
        {"a", "b"}, [&products](const std::vector<BillingProduct>& p) { products = p; }, nullptr);
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[1].CurrencyCode(), "BRL");
    EXPECT_EQ(products[1].Price(), 10.0f);
}

TEST_F(BridgeTest, TheIosBridgeHandsTheNativeFunctionsOneTextArray) {
    std::vector<std::vector<std::string>> calls;
    for (const char* name : {"OstrelBillingInit", "OstrelBillingFetchProducts", "OstrelBillingBuyProduct"}) {
        engine::NativeBridge::RegisterNativeFunction(
            name, [&calls](const std::vector<std::string>& args) { calls.push_back(args); });
    }
    // Starts capturing before the fetch, whose log line is checked at the end.
    engine::LogCapture log;
    OstrelBillingPluginIos ios;
    ios.Init("token", "user", nullptr, nullptr, nullptr);
    ios.FetchProducts({"a", "b"}, nullptr, nullptr);
    ios.BuyIapProduct("a", nullptr, nullptr, nullptr);
    ASSERT_EQ(calls.size(), 3u);
    // Init passes the token alone; the user id is not sent on.
    EXPECT_EQ(calls[0], (std::vector<std::string>{"token"}));
    ASSERT_EQ(calls[1].size(), 4u);
    EXPECT_EQ(calls[1][1], "OnSuccess");
    // Both skus travel as one JSON text, since the arguments are plain texts.
    EXPECT_EQ(calls[1][3], R"({"skuList":["a","b"]})");
    ASSERT_EQ(calls[2].size(), 5u);
    // A purchase has a third callback name, which moves the sku from index 3 to 4.
    EXPECT_EQ(calls[2][3], "OnStatusUpdate");
    EXPECT_EQ(calls[2][4], "a");
    EXPECT_TRUE(log.Contains("Fetching products: {\"skuList\":[\"a\",\"b\"]}"));
}

// Declines one purchase and accepts another in the same session. The empty purchase list after the
// refusal shows that nothing was charged, and the single entry at the end comes from the accepted
// one alone.
TEST_F(BridgeTest, TheDesktopStoreAsksInTheWindowAndChargesOnlyOnYes) {
    InstallStore(sdk::StoreSdkOptions::Desktop(TestProducts()));
    CreateManager();
    InitializeAndWait();
    auto declined = StartBuy("premia_pack_small");
    // The question appears some time after the request, so its text is read only once the store is
    // asking.
    ASSERT_TRUE(Until([] { return sdk::StoreSdk::IsAsking(); }));
    EXPECT_EQ(sdk::StoreQuestion::Question(), "Buy for $0.99?");
    sdk::StoreSdk::AnswerQuestion(false);
    ASSERT_TRUE(Until([declined] { return declined->has_value(); }));
    EXPECT_EQ((*declined)->Status().Code(), Code::UserCanceled);
    EXPECT_FALSE(sdk::StoreQuestion::IsShowing());
    EXPECT_TRUE(sdk::StoreSdk::Purchases().empty());

    auto accepted = StartBuy("premia_pack_medium");
    ASSERT_TRUE(Until([] { return sdk::StoreSdk::IsAsking(); }));
    EXPECT_EQ(sdk::StoreQuestion::Question(), "Buy for $4.99?");
    sdk::StoreSdk::AnswerQuestion(true);
    ASSERT_TRUE(Until([accepted] { return accepted->has_value(); }));
    EXPECT_EQ((*accepted)->Status().Code(), Code::Success);
    EXPECT_EQ(sdk::StoreSdk::Purchases().size(), 1u);
}

}  // namespace
}  // namespace billing::testing
