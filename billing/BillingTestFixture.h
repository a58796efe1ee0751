/*
 * Lets a test run a purchase from request to report and script how each side behaves. InstallStore
 * supplies products, CreateManager wires the components, InitializeAndWait brings the manager up,
 * and Buy steps frames until a report arrives. CreateManager must run before the helpers that use
 * the manager, because its pointer is null until then. Tests steer the outcome through the
 * consumer's answers and the flags of both recorders, then read the recorded calls, the
 * redelivered reports and the deferral count.
 */
#pragma once
// What the billing tests share: an engine per test, the local services with the game's
// settings pointed at them, the store stand-in behind the Java bridge, and a billing manager
// built in code over the store port, a consumer and an analytics recorder of the test's.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "billing/IAnalyticsProvider.h"
#include "billing/IAppPurchaseConsumer.h"
#include "billing/ZtCoreBillingManager.h"
#include "billing/store/OstrelBillingImpl.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneObject.h"
#include "sdk/store/StoreSdk.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestHttpServer.h"  // StepUntil

namespace billing::testing {

using Code = BillingData::BillingStatusEnum;

// Answers each purchase on the next frame with the next scripted code (Success when none).
class TestConsumer : public engine::Component, public IAppPurchaseConsumer {
public:
    struct Call {
        std::string purchaseId;
        std::string sku;
    };

    void Init() override { ++inits; }
    void ProcessPurchase(const std::string& purchaseId, const std::string& sku, ConsumerCallback onResult) override {
        // Recorded before the silent check, so a test can count purchases that get no answer.
        calls.push_back({purchaseId, sku});
        Code code = Code::Success;
        // The answer is used up even when silent is set. With answers {UserCanceled}, the first
        // purchase gets UserCanceled and the second Success.
        if (!answers.empty()) {
            code = answers.front();
            answers.pop_front();
        }
        if (silent) {
            return;
        }
        std::string json = "{\"sku\":\"" + sku + "\"}";
        // Answering from a routine keeps onResult from running inside ProcessPurchase, so the
        // caller sees the delay of a real delivery.
        StartRoutine(AnswerLater(onResult, code, json));
    }
    void ProcessSubscription(const std::string&, const std::string&, ConsumerCallback) override {}

    static engine::Task<void> AnswerLater(ConsumerCallback onResult, Code code, std::string json);

    // Taken from the front, one for each purchase.
    std::deque<Code> answers;
    std::vector<Call> calls;
    int inits = 0;
    // While set, ProcessPurchase records the call but never runs its callback, which leaves the
    // purchase open.
    bool silent = false;
};

// One shape for both kinds of call. A "request" entry leaves success and status at their defaults,
// so those two mean something only when kind is "complete".
struct AnalyticsCall {
    std::string kind;
    std::string requestId;
    std::string sku;
    bool success = false;
    Code status = Code::Success;
};

class TestAnalytics : public engine::Component, public IAnalyticsProvider {
public:
    void LogPurchaseRequest(const std::string& requestId, const std::string&, const std::string&, float,
                            const std::string&, const std::string& sku, BillingData::BillingPlatformType,
                            const std::string&, const std::string&) override {
        // Recorded before the throw, so a failing provider still shows that it was called.
        calls.push_back({"request", requestId, sku});
        if (failing) {
            throw std::runtime_error("analytics down");
        }
    }
    void LogPurchaseComplete(const std::string& requestId, const std::string&, const std::string&, float,
                             const std::string&, const std::string& sku, BillingData::BillingPlatformType,
                             const std::string&, const std::string&, bool success, Code status, const std::string&,
                             const std::string&, const std::string&) override {
        calls.push_back({"complete", requestId, sku, success, status});
        if (failing) {
            throw std::runtime_error("analytics down");
        }
    }

    std::vector<AnalyticsCall> calls;
    // Makes both log calls throw, to show what a purchase does when analytics breaks.
    bool failing = false;
};

// BillingType reads "inapp" as Consumable because it names no type, so this gives two consumables
// and one non-consumable.
inline std::vector<sdk::StoreProduct> TestProducts() {
    return {{"premia_pack_small", "Handful of Premia", "100 premia", 0.99f, "USD", "inapp"},
            {"premia_pack_medium", "Pouch of Premia", "550 premia", 4.99f, "USD", "inapp"},
            {"lantern_skin", "Lantern Skin", "A skin", 1.99f, "USD", "NonConsumable"}};
}

class BillingTest : public testsupport::EngineTest {
protected:
    BillingTest() {
        _server.PointSettingsHere();
        engine::Settings::Set("store.issuer_url", _server.BaseUrl());
    }
    // The store is installed through static calls and does not go away with the fixture, so each
    // test has to remove its own.
    void TearDown() override {
        sdk::StoreSdk::Uninstall();
        EngineTest::TearDown();
    }

    // An empty product list is replaced by TestProducts, so a store without products cannot be set
    // up through this helper.
    void InstallStore(sdk::StoreSdkOptions options = {}) {
        if (options.products.empty()) {
            options.products = TestProducts();
        }
        sdk::StoreSdk::Install(std::move(options));
    }

    // A manager over the store port, built as the scene would: providers set before it wakes.
    ZtCoreBillingManager& CreateManager() {
        engine::SceneObject& object = engine::SceneObject::Create("Billing");
        // Held inactive while the components are added; otherwise the manager could wake before
        // SetProviders has given it a store.
        object.SetActive(false);
        store = &object.AddComponent<OstrelBillingImpl>();
        consumer = &object.AddComponent<TestConsumer>();
        analytics = &object.AddComponent<TestAnalytics>();
        manager = &object.AddComponent<ZtCoreBillingManager>();
        manager->SetProviders(store, consumer, analytics);
        // The listener writes into the fixture, not into the manager, so reports gathered before a
        // Restart stay in the list.
        manager->SetRedeliveryListener([this](const BillingPurchaseReport& report) { redelivered.push_back(report); });
        object.SetActive(true);
        return *manager;
    }

    // Destroys the manager's object and makes a new one, as a restart of the game does.
    ZtCoreBillingManager& Restart() {
        // The component pointers still name the old object until CreateManager overwrites them, so
        // nothing may use them in between. The new consumer and analytics start with empty
        // records, while redelivered and deferrals carry over.
        engine::Destroy(manager->GetSceneObject());
        Step(1);
        return CreateManager();
    }

    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return testsupport::StepUntil(GetEngine(), done, limit);
    }

    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, so the test body
    // goes on.
    void InitializeAndWait() {
        std::optional<BillingStatus> last;
        manager->Initialize("user-token", "user-id", {"premia_pack_small", "premia_pack_medium", "lantern_skin"},
                            [&last](const BillingStatus& status) { last = status; });
        // Waits for the product as well as the flag, so that a purchase started next finds its
        // product.
        ASSERT_TRUE(Until([this] { return manager->IsInitialized() && manager->GetProduct("premia_pack_small"); }));
    }

    using ReportSlot = std::shared_ptr<std::optional<BillingPurchaseReport>>;

    // Starts a purchase; its report lands in the slot.
    ReportSlot StartBuy(const std::string& sku) {
        // The callback holds its own share of the slot, so a report that comes after the test has
        // dropped its copy still has a place to land.
        auto slot = std::make_shared<std::optional<BillingPurchaseReport>>();
        manager->BuyProduct(
            sku, "offer", "group", "location", "trigger", "checkout",
            [slot](const BillingPurchaseReport& r) { *slot = r; }, [this] { ++deferrals; });
        return slot;
    }

    // Gives nothing when no report comes within the default limit of Until, so test the result
    // before reading it.
    std::optional<BillingPurchaseReport> Buy(const std::string& sku) {
        ReportSlot slot = StartBuy(sku);
        Until([slot] { return slot->has_value(); });
        return *slot;
    }

    testsupport::LocalServer _server;
    // This and the next three point to components of the scene object; the fixture does not own or
    // delete them.
    ZtCoreBillingManager* manager = nullptr;
    OstrelBillingImpl* store = nullptr;
    TestConsumer* consumer = nullptr;
    TestAnalytics* analytics = nullptr;
    std::vector<BillingPurchaseReport> redelivered;
    int deferrals = 0;
};

// The parameters are taken by value because the coroutine outlives the call that started it:
// references to the caller's locals would dangle after the wait for the next frame.
inline engine::Task<void> TestConsumer::AnswerLater(ConsumerCallback onResult, Code code, std::string json) {
    co_await engine::NextFrame();
    onResult(BillingStatus(code), json);
}

}  // namespace billing::testing
