/*
 * Exercises the two purchase stores through their helpers: pending attempts in the preferences and
 * bought non-consumables in a file. The tests create new helpers or reload the preferences to
 * check what was really stored, since both helpers read their store on construction. Damaged
 * content must leave an empty store, a log line and a copy kept aside.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "billing/persistence/NonConsumablePurchasesHelper.h"
#include "billing/persistence/PendingPurchasesHelper.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "tests/support/EngineFixture.h"

namespace billing {
namespace {

using PersistenceTest = testsupport::EngineTest;

TEST_F(PersistenceTest, ANewAttemptIsWrittenAtOnceWithItsRequestId) {
    PendingPurchasesHelper helper;
    std::string guid = helper.InitPendingPurchase("gems");
    EXPECT_EQ(guid.size(), 36u);
    // Reloading makes the check read what was saved, not a value merely set in memory.
    engine::Preferences::Reload();
    std::optional<std::vector<PersistedProduct>> stored = PreferencesPersistence::ParseList(
        engine::Preferences::GetString(PendingPurchasesPersistence::ConsumablePurchaseKey));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ((*stored)[0].requestGuid, guid);
    EXPECT_EQ((*stored)[0].sku, "gems");
    EXPECT_EQ((*stored)[0].id, "");
    EXPECT_FALSE((*stored)[0].isAcknowledged);
}

// Two attempts for one sku stay separate entries, told apart by request id, and are used up oldest
// first.
TEST_F(PersistenceTest, LookupsAndRemovalsTakeTheFirstEntryOfASku) {
    PendingPurchasesHelper helper;
    std::string first = helper.InitPendingPurchase("gems");
    std::string second = helper.InitPendingPurchase("gems");
    EXPECT_EQ(helper.GetPendingPurchaseForSku("gems")->requestGuid, first);
    helper.RemoveProductFromPersistence("gems");
    EXPECT_EQ(helper.GetPendingPurchaseForSku("gems")->requestGuid, second);
    helper.RemoveProductFromPersistence("gems");
    // One removal more than there are entries: it must pass quietly.
    helper.RemoveProductFromPersistence("gems");
    EXPECT_FALSE(helper.GetPendingPurchaseForSku("gems"));
}

TEST_F(PersistenceTest, AnUnreadablePendingStoreIsKeptAsideAndLogged) {
    // Each text fails at a different step of ParseList: it is not JSON, its list member is a
    // number, or a list element is not an object.
    for (const char* text : {"{not json", R"({"_persistedProducts":7})", R"({"_persistedProducts":[1]})"}) {
        SCOPED_TRACE(text);
        // Has to be set before the helper is built, because the constructor is what reads the
        // store.
        engine::Preferences::SetString(PendingPurchasesPersistence::ConsumablePurchaseKey, text);
        engine::LogCapture log;
        PendingPurchasesHelper helper;
        EXPECT_TRUE(helper.GetAllPendingPurchases().empty());
        EXPECT_EQ(engine::Preferences::GetString(std::string(PendingPurchasesPersistence::ConsumablePurchaseKey) +
                                                 ".unreadable"),
                  text);
        EXPECT_TRUE(log.Contains("could not be read"));
    }
}

// Covers the filter on product type, the check for a sku already listed, the missing product and
// the damaged file in turn. The order matters, as the file written in the first half is the one
// overwritten in the second.
TEST_F(PersistenceTest, OnlyNewNonConsumablesJoinTheFileAndADamagedFileIsKeptAside) {
    BillingProduct consumable("gems", 1.0f);
    BillingProduct skin("skin", 2.0f);
    skin.type = "NonConsumable";
    {
        NonConsumablePurchasesHelper helper;
        helper.PersistIfDoesNotExist(&consumable, BillingPurchase("p0", "o", "PURCHASED", "gems", true));
        // The consumable was the first product offered, so a file existing at this point would
        // mean the type filter had let it through.
        EXPECT_FALSE(engine::Files::Exists(PurchasesFilePersistence::FilePath()));
        helper.PersistIfDoesNotExist(&skin, BillingPurchase("p1", "o", "PURCHASED", "skin", true));
        // Same sku under another purchase id: the later check for one entry with id "p1" shows
        // that this one was ignored.
        helper.PersistIfDoesNotExist(&skin, BillingPurchase("p2", "o", "PURCHASED", "skin", true));
        engine::LogCapture log;
        // The missing product must show up in the log and not as an exception in the test.
        helper.PersistIfDoesNotExist(nullptr, BillingPurchase("p3", "o", "PURCHASED", "x", true));
        EXPECT_TRUE(log.Contains("Error trying to update local purchases cache. Error: "));
    }
    // A second helper loads the file itself, so the result does not come from the first one's
    // memory.
    NonConsumablePurchasesHelper reread;
    ASSERT_EQ(reread.GetNonConsumableBoughtProducts().size(), 1u);
    EXPECT_EQ(reread.GetNonConsumableBoughtProducts()[0].id, "p1");

    // The explicit length of 6 is needed because the text contains zero bytes, at which a plain C
    // string would end.
    ASSERT_TRUE(engine::Files::WriteAtomic(PurchasesFilePersistence::FilePath(), std::string("\x05\x00\x00\x00zz", 6)));
    engine::LogCapture log;
    NonConsumablePurchasesHelper damaged;
    EXPECT_TRUE(damaged.GetNonConsumableBoughtProducts().empty());
    EXPECT_TRUE(log.Contains("kept aside"));
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(PurchasesFilePersistence::FilePath().parent_path())) {
        // Matched by prefix, so the test does not depend on how the name continues.
        keptAside |= entry.path().filename().string().starts_with("plp.ztcl.unreadable");
    }
    EXPECT_TRUE(keptAside);
}

}  // namespace
}  // namespace billing
