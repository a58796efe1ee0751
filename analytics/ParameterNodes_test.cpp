// Maps made of reused entries hold exactly what they were given, and the spare entries stay
// bounded.
#include "analytics/ParameterNodes.h"

#include <gtest/gtest.h>

#include <string>

namespace analytics {
namespace {

TEST(ParameterNodesTest, MapsOfReusedEntriesHoldWhatTheyWereGiven) {
    ParameterMap dropped = {{"a-long-key-that-needs-room", "a long value that needs room too"},
                            {"b", std::nullopt},
                            {"c", "3"}};
    // Leaves at least three spares on this thread, one with long texts and one with an absent
    // value, so the copy below has used entries to overwrite.
    ParameterNodes::Recycle(dropped);
    EXPECT_TRUE(dropped.empty());

    // Mixes texts with an absent value: a reused entry must lose its old text as well as take a
    // new one.
    const ParameterMap wanted = {{"userId", "u-1"}, {"deviceId", std::nullopt}, {"zz", "last"}, {"aa", "first"}};
    ParameterMap copy = ParameterNodes::Copy(wanted);
    EXPECT_EQ(copy, wanted);

    ParameterMap merged = {{"score", "Integer:5"}, {"userId", "mine"}};
    // "userId" is already in merged, so Set replaces "mine" with "u-1"; the other three keys are
    // inserted in sorted position.
    for (const auto& [key, value] : copy) {
        ParameterNodes::Set(merged, key, value);
    }
    EXPECT_EQ(merged, (ParameterMap{{"aa", "first"},
                                    {"deviceId", std::nullopt},
                                    {"score", "Integer:5"},
                                    {"userId", "u-1"},
                                    {"zz", "last"}}));
    EXPECT_TRUE(ParameterNodes::Erase(merged, "deviceId"));
    EXPECT_FALSE(ParameterNodes::Erase(merged, "deviceId"));
    EXPECT_EQ(merged.count("deviceId"), 0U);
    EXPECT_EQ(merged.size(), 4U);
}

TEST(ParameterNodesTest, SpareEntriesAreBounded) {
    ParameterMap big;
    // Makes 266 entries, ten over the limit, so the pool fills up whatever earlier tests on this
    // thread left in it.
    for (std::size_t i = 0; i < ParameterNodes::kMaxSpare + 10; ++i) {
        big[std::to_string(i)] = "v";
    }
    ParameterNodes::Recycle(big);
    EXPECT_EQ(ParameterNodes::SpareCount(), ParameterNodes::kMaxSpare);
    // The one-entry copy takes one spare, leaving 255; the temporary source map is freed without
    // being recycled.
    ParameterMap one = ParameterNodes::Copy({{"k", "v"}});
    EXPECT_EQ(ParameterNodes::SpareCount(), ParameterNodes::kMaxSpare - 1);
    EXPECT_EQ(one, (ParameterMap{{"k", "v"}}));
}

}  // namespace
}  // namespace analytics
