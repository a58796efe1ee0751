/*
 * Runs the composite formatter over two tables: valid formats are compared with their exact
 * result, and each malformed one must raise FormatError.
 */
#include "services/localization/game/CompositeFormat.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(CompositeFormatTest, FillsNumberedItemsAndUndoublesBraces) {
    struct Case {
        const char* format;
        std::vector<FormatArgument> arguments;
        const char* expected;
    };
    // In "{{0}} is {0}" the doubled braces give a literal "{0}" that is not filled again, so 7
    // appears only at the end. Arguments beyond those a format uses are ignored.
    const Case cases[] = {
        {"Run {0} m in a single run", {1500}, "Run 1500 m in a single run"},
        {"{1} beats {0}", {"you", "Rival"}, "Rival beats you"},
        {"{0}{0}", {"a"}, "aa"},
        {"no items", {1, 2}, "no items"},
        {"{{0}} is {0}", {7}, "{0} is 7"},
        {"[{0,4}] [{0,-4}]", {"ab"}, "[  ab] [ab  ]"},
        {"{0:0.00} {0 }", {"2.5"}, "2.5 2.5"},
        {"{0} {1} {2} {3}", {250.5F, -3, true, 0.1}, "250.5 -3 True 0.1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompositeFormat::Format(c.format, c.arguments), c.expected) << c.format;
    }
}

TEST(CompositeFormatTest, RefusesStrayBracesBadItemsAndMissingArguments) {
    // With the single argument "only", "{1}" is well formed and fails purely on its index.
    for (const char* format : {"{", "}", "a } b", "{0", "{x}", "{-1}", "{1}", "{0,}", "{0:{}", "{99999999999}"}) {
        EXPECT_THROW(CompositeFormat::Format(format, {"only"}), FormatError) << format;
    }
}

}  // namespace
}  // namespace game
