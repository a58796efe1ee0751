/*
 * Checks how the product list setting is parsed: the accepted form, the empty list, and the
 * malformed entries whose error must name the setting.
 */
#include "server/ServerSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace server {
namespace {

TEST(ServerSettingsTest, TheProductListReadsAsSkuPremiaAndPriceAndAMalformedEntryIsNamed) {
    // The empty entry between the two commas is skipped, not refused.
    std::vector<ServerProduct> products = ServerSettings::ParseProducts("small:100:99,,large:1200:999");
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[1].sku, "large");
    EXPECT_EQ(products[1].premia, 1200);
    EXPECT_EQ(products[1].priceCents, 999);
    EXPECT_TRUE(ServerSettings::ParseProducts("").empty());
    // Among these, 99999999999 is well formed but exceeds the 32-bit premia.
    for (const char* bad :
         {"small", "small:100", ":1:2", "small:x:99", "small:100:-1", "small:1:2:3", "s:99999999999:1"}) {
        try {
            ServerSettings::ParseProducts(bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("server.products"), std::string::npos) << bad;
        }
    }
}

}  // namespace
}  // namespace server
