/*
 * Checks the currency and price-tier lookups on small tables built in the tests, so no asset has
 * to be loaded.
 */
#include <gtest/gtest.h>

#include "billing/currency/CurrencyLocalization.h"
#include "billing/currency/PriceTiers.h"
#include "tests/support/EngineFixture.h"

namespace billing {
namespace {

using CurrencyTest = testsupport::EngineTest;

TEST_F(CurrencyTest, ACodeGivesItsTextOrItselfAndATwiceListedCodeKeepsTheFirst) {
    CurrencyLocalization table;
    table.SetTableText(R"({"currencyList":[{"isoCode":"USD","currencyString":"US$"},
        {"isoCode":"BRL","currencyString":"R$"},{"isoCode":"USD","currencyString":"$$"}]})");
    EXPECT_EQ(table.GetCurrencyByCode("USD"), "US$");
    EXPECT_EQ(table.GetCurrencyByCode("BRL"), "R$");
    EXPECT_EQ(table.GetCurrencyByCode("brl"), "brl");
    EXPECT_EQ(table.GetCurrencyByCode("EUR"), "EUR");
    CurrencyLocalization broken;
    // An unfinished object cannot be parsed, so the table stays empty and the code comes back as
    // its own text.
    broken.SetTableText("{");
    EXPECT_EQ(broken.GetCurrencyByCode("USD"), "USD");
}

TEST_F(CurrencyTest, ACountryTakesTheFirstTierListingIt) {
    PriceTiers tiers;
    tiers._defaultTier._suffix = "_default";
    PriceTier low;
    low._suffix = "_low";
    low._countries = {"PT", "BR"};
    PriceTier other;
    other._suffix = "_other";
    // BR is in both tiers, so the result depends on list order alone: "_low" stands first and
    // wins.
    other._countries = {"BR"};
    tiers._tiers = {low, other};
    EXPECT_EQ(tiers.GetSuffixByCountryCode("BR"), "_low");
    EXPECT_EQ(tiers.GetSuffixByCountryCode("US"), "_default");
    // An empty code means no known country and takes the default without a search.
    EXPECT_EQ(tiers.GetSuffixByCountryCode(""), "_default");
}

}  // namespace
}  // namespace billing
