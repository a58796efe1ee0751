#pragma once
// What the tests of the game's billing share: an engine per test with the game's and billing's
// types, the local services with the game's settings pointed at them, a ready authentication
// controller on them (without a session until a test signs in or billing's start-up does), the
// store stand-in, a profile, and the billing objects built from the game's own template. A restart drops every object and reads the files
// again, as the next start of the game would.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "billing/BillingTypes.h"
#include "billing/ZtCoreBillingManager.h"
#include "billing/game/IAPProductsManager.h"
#include "account/game/AuthenticationController.h"
#include "account/game/InAppRequestResponse.h"
#include "account/game/AuthenticationTest.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Settings.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/TaskHandle.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/flow/PlayerData.h"
#include "sdk/platform/BackendPlatformSdk.h"
#include "sdk/store/StoreSdk.h"
#include "services/audio/AudioTypes.h"
#include "services/localization/LocalizationTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestHttpServer.h"  // StepUntil

namespace game::testing {

using Code = billing::BillingData::BillingStatusEnum;

inline std::vector<sdk::StoreProduct> GameStoreProducts() {
    return {{"premia_pack_small", "Handful of Premia", "100 premia", 0.99f, "USD", "inapp"},
            {"premia_pack_medium", "Pouch of Premia", "550 premia", 4.99f, "USD", "inapp"},
            {"premia_pack_large", "Chest of Premia", "1200 premia", 9.99f, "USD", "inapp"}};
}

class BillingGameTest : public testsupport::EngineTest {
protected:
    BillingGameTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        localization::RegisterLocalizationTypes();
        audio::RegisterAudioTypes();
        billing::RegisterBillingTypes();
        game::RegisterGameTypes();
        _server.PointSettingsHere();
        engine::Settings::Set(billing::ZtCoreBillingManager::StoreAnswerTimeoutSetting, 2.0);
        engine::Settings::Set("billing.registration_timeout_seconds", 2.0);
        PlayerData::Create();
        _auth = &CreateAuthenticationController();
        _auth->Init();
        EXPECT_TRUE(Until([this] { return _auth->IsReady(); }));
    }

    // An anonymous session of the local services, as the start-up makes one.
    void SignIn() {
        engine::TaskHandle<bool> login = engine::Start(_auth->AnonymousLogin());
        ASSERT_TRUE(Until([&login] { return login.IsDone(); }));
        ASSERT_TRUE(login.Result());
        ASSERT_TRUE(_auth->HasSession());
    }
    void TearDown() override {
        sdk::StoreSdk::Uninstall();
        sdk::BackendPlatformSdk::Uninstall();
        PlayerData::Destroy();
        EngineTest::TearDown();
    }

    void InstallStore(sdk::StoreSdkOptions options = {}) {
        options.products = GameStoreProducts();
        sdk::StoreSdk::Install(std::move(options));
    }

    // The game's billing objects, started as the start-up starts them.
    void StartBilling() {
        std::shared_ptr<engine::Template> billing = engine::Assets::Load<engine::Template>("billing/BillingServices");
        ASSERT_TRUE(billing);
        _billing = &billing->Instantiate();
        products = _billing->GetComponent<IAPProductsManager>();
        manager = _billing->GetComponent<billing::ZtCoreBillingManager>();
        ASSERT_TRUE(products && manager);
        products->Init();
        ASSERT_TRUE(Until([this] { return products->IsReady() && manager->GetProduct("premia_pack_small"); }));
    }

    // Everything in memory goes; the store, the preferences and the profile are read again.
    void Restart() {
        engine::Destroy(*_billing);
        Step(1);
        engine::Preferences::Reload();
        sdk::StoreSdkOptions options = sdk::StoreSdk::Options();
        sdk::StoreSdk::Install(options);
        PlayerData::Destroy();
        PlayerData::Create();
        StartBilling();
    }

    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return testsupport::StepUntil(GetEngine(), done, limit);
    }

    using ReportSlot = std::shared_ptr<std::optional<billing::BillingPurchaseReport>>;

    // Buys as the shop card does: on a registered purchase the wallet goes into the profile.
    ReportSlot StartBuy(const std::string& sku) {
        auto slot = std::make_shared<std::optional<billing::BillingPurchaseReport>>();
        products->BuyProduct(
            sku,
            [slot](const billing::BillingPurchaseReport& report) {
                IAPProductsManager::ApplyPurchase(report);
                *slot = report;
            },
            nullptr);
        return slot;
    }

    std::optional<billing::BillingPurchaseReport> Buy(const std::string& sku) {
        ReportSlot slot = StartBuy(sku);
        Until([slot] { return slot->has_value(); });
        return *slot;
    }

    std::int32_t Premia() const { return PlayerData::instance()->wallet.Premia(); }

    static std::optional<InAppRequestResponse> Response(const billing::BillingPurchaseReport& report) {
        return InAppRequestResponse::FromJson(report.ResponseJson());
    }

    testsupport::LocalServer _server;
    AuthenticationController* _auth = nullptr;
    engine::SceneObject* _billing = nullptr;
    IAPProductsManager* products = nullptr;
    billing::ZtCoreBillingManager* manager = nullptr;
};

}  // namespace game::testing
