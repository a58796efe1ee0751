// Two hundred purchases against the local services through the store stand-in, with faults
// drawn at random from a fixed seed: the store's answer lost after the charge, the purchase
// registration dropped before or after the backend took it, the store answering twice, the
// game restarted in the middle of a purchase or right after one, the player cancelling.
// Afterwards every charge is registered with the backend, and the wallet holds exactly the
// premia the backend registered: none lost, none doubled.

#include <gtest/gtest.h>

#include <random>

#include "billing/game/BillingGameFixture.h"
#include "server/FaultSwitches.h"

namespace game::testing {
namespace {

using sdk::PurchaseOutcome;
using sdk::PurchaseScript;
using sdk::StoreSdk;

constexpr const char* kRegistration = "POST /v1/in-app-purchases";

enum class Fault {
    None,
    AnswerLost,
    DropBeforeBackend,
    DropAfterBackend,
    Duplicate,
    RestartMidPurchase,
    RestartAfter,
    Cancel,
    Count
};

class PurchaseFaultsTest : public BillingGameTest {};

TEST_F(PurchaseFaultsTest, TwoHundredPurchasesWithRandomFaultsLoseAndDoubleNothing) {
    // A lost store answer is told to its caller as a time-out; a short one keeps the run short.
    engine::Settings::Set(billing::ZtCoreBillingManager::StoreAnswerTimeoutSetting, 0.3);
    InstallStore();
    StartBilling();
    std::mt19937 random(20261228);
    const char* skus[] = {"premia_pack_small", "premia_pack_medium", "premia_pack_large"};
    int counts[static_cast<int>(Fault::Count)] = {};
    for (int i = 0; i < 200; ++i) {
        const std::string sku = skus[random() % 3];
        auto fault = static_cast<Fault>(random() % static_cast<unsigned>(Fault::Count));
        ++counts[static_cast<int>(fault)];
        switch (fault) {
            case Fault::AnswerLost:
                StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::AnswerLostAfterCharge));
                break;
            case Fault::DropBeforeBackend:
                _server.Services().Faults().Set(kRegistration, server::FaultSwitch{server::Fault::DropConnection, 1});
                break;
            case Fault::DropAfterBackend:
                _server.Services().Faults().Set(kRegistration, server::FaultSwitch{server::Fault::ProcessThenDrop, 1});
                break;
            case Fault::Duplicate:
                StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::DuplicateAnswer));
                break;
            case Fault::RestartMidPurchase:
                StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::DeferredThenCompleted, 40));
                break;
            case Fault::Cancel:
                StoreSdk::QueuePurchase(PurchaseScript::Outcome(PurchaseOutcome::UserCanceled));
                break;
            default:
                break;
        }
        ReportSlot report = StartBuy(sku);
        if (fault == Fault::RestartMidPurchase) {
            std::size_t before = StoreSdk::Purchases().size();
            Until([before] { return StoreSdk::Purchases().size() > before; }, std::chrono::seconds(5));
            Restart();
            continue;
        }
        ASSERT_TRUE(Until([report] { return report->has_value(); })) << "purchase " << i << " never answered";
        _server.Services().Faults().ClearAll();
        if (fault == Fault::RestartAfter) {
            Restart();
        }
    }
    _server.Services().Faults().ClearAll();
    Restart();
    ASSERT_TRUE(_auth->HasSession());
    std::optional<std::string> user = _server.Services().Accounts().UserForToken(_auth->Session()->UserToken());
    ASSERT_TRUE(user);
    // The restarted game finds the charges left unregistered and registers them on later frames,
    // the more slowly the busier the machine.
    auto allRegistered = [this, &user] {
        for (const sdk::StorePurchase& charge : StoreSdk::Purchases()) {
            if (!_server.Services().Games().RegisteredPremia(charge.id, *user)) {
                return false;
            }
        }
        return true;
    };
    Until([this, &allRegistered] { return !manager->HasPendingPurchase() && allRegistered(); },
          std::chrono::seconds(30));
    Step(60);

    std::int64_t registered = 0;
    std::vector<sdk::StorePurchase> charges = StoreSdk::Purchases();
    for (const sdk::StorePurchase& charge : charges) {
        std::optional<std::int32_t> premia = _server.Services().Games().RegisteredPremia(charge.id, *user);
        EXPECT_TRUE(premia.has_value()) << "a charge of " << charge.sku << " was never registered";
        registered += premia.value_or(0);
    }
    EXPECT_GT(charges.size(), 100u);
    EXPECT_EQ(Premia(), registered) << "the wallet holds exactly what the backend registered";
    EXPECT_FALSE(manager->HasPendingPurchase());
    for (int fault = 1; fault < static_cast<int>(Fault::Count); ++fault) {
        EXPECT_GT(counts[fault], 0) << "fault " << fault << " never drawn";
    }
}

}  // namespace
}  // namespace game::testing
