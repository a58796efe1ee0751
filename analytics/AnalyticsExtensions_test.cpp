#include "analytics/AnalyticsExtensions.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "analytics/BillingPlatform.h"
#include "analytics/ParametersUtils.h"

namespace analytics {
namespace {

// A device whose language writes numbers with a decimal comma and grouped digits.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class AnalyticsExtensionsTest : public ::testing::Test {
protected:
    AnalyticsExtensionsTest() : _previous(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {}
    ~AnalyticsExtensionsTest() override { std::locale::global(_previous); }

private:
    std::locale _previous;
};

TEST_F(AnalyticsExtensionsTest, TypedValuesCarryTheirPrefixAndInvariantDigits) {
    using X = AnalyticsExtensions;
    const std::pair<std::string, std::string> cases[] = {
        {X::IntToParameterString(-5), "Integer:-5"},
        {X::IntToParameterString(1234567), "Integer:1234567"},
        {X::LongToParameterString(1234567890123), "Long:1234567890123"},
        {X::FloatToParameterString(1.5F), "Double:1.5"},
        {X::FloatToParameterString(250.5F), "Double:250.5"},
        {X::FloatToParameterString(0.1F), "Double:0.1"},
        {X::DoubleToParameterString(0.25), "Double:0.25"},
        {X::DoubleToParameterString(2.25), "Double:2.25"},
        {X::DoubleToParameterString(-3.0), "Double:-3"},
        {X::BooleanToParameterString(true), "Boolean:True"},
        {X::BooleanToParameterString(false), "Boolean:False"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(AnalyticsExtensionsTest, DoubleTextsReadBackToTheSameValue) {
    for (double value : {0.1, 1.5, 2.25, 1.0 / 3.0, 123456.789, 1e-7, 6.02e23}) {
        std::string text = AnalyticsExtensions::DoubleToParameterString(value).substr(7);
        EXPECT_EQ(std::stod(text), value) << text;
    }
    for (float value : {0.1F, 1.5F, 2.25F, 1.0F / 3.0F, 250.5F}) {
        std::string text = AnalyticsExtensions::FloatToParameterString(value).substr(7);
        EXPECT_EQ(std::stof(text), value) << text;
    }
}

TEST(BillingPlatformTest, NamesTheFourStoresAndNothingElse) {
    using P = BillingPlatform::Platform;
    EXPECT_EQ(BillingPlatform::EnumToString(P::Google), "google");
    EXPECT_EQ(BillingPlatform::EnumToString(P::Apple), "apple");
    EXPECT_EQ(BillingPlatform::EnumToString(P::Vindi), "vindi");
    EXPECT_EQ(BillingPlatform::EnumToString(P::Stripe), "stripe");
    EXPECT_EQ(BillingPlatform::EnumToString(static_cast<P>(4)), "");
    EXPECT_EQ(BillingPlatform::EnumToString(static_cast<P>(-1)), "");
}

TEST(ParametersUtilsTest, ListsBecomeCompactBracketedTexts) {
    EXPECT_EQ(ParametersUtils::ToParsedStringArray(std::nullopt), "");
    EXPECT_EQ(ParametersUtils::ToParsedStringArray(std::vector<std::string>{}), "");
    EXPECT_EQ(ParametersUtils::ToParsedStringArray(std::vector<std::string>{"a", "b"}), R"(["a","b"])");
    EXPECT_EQ(ParametersUtils::ToParsedIntArray(std::nullopt), "");
    EXPECT_EQ(ParametersUtils::ToParsedIntArray(std::vector<int>{}), "");
    EXPECT_EQ(ParametersUtils::ToParsedIntArray(std::vector<int>{1, 2, 3}), "[1,2,3]");
}

}  // namespace
}  // namespace analytics
