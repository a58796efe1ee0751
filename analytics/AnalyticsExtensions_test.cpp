/*
 * Checks the exact texts of typed parameters, the store names and the bracketed list texts. The
 * number tests run under a global locale with a decimal comma and grouped digits, so a conversion
 * that followed the locale would fail them. Tables of actual and expected text cover the layouts,
 * and a separate test reads the texts back to prove that no precision is lost. The store and list
 * tests use no fixture and run under the ordinary locale.
 */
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
    // The character with value 3 asks for groups of three digits, so a stream using this locale
    // would write 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Installs the comma locale before each test body and restores the earlier one afterwards, also
// when an expectation fails. The global locale belongs to the whole process, so leaving it changed
// would affect later tests.
class AnalyticsExtensionsTest : public ::testing::Test {
protected:
    // The new locale takes ownership of the facet, so nothing here deletes it. Setting the global
    // locale returns the one it replaces, which is kept for the destructor.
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

// The invariant texts: plain digits while the decimal exponent is below the type's precision
// (15 for doubles, 7 for floats) and not under -5, else a mantissa and an exponent of at least
// two digits with its sign.
TEST_F(AnalyticsExtensionsTest, NumbersAreWrittenPlainlyUntilTheInvariantFormSwitchesToAnExponent) {
    using X = AnalyticsExtensions;
    // The limit is the larger of digit count and precision. 1e15 has one digit and exponent 15,
    // which reaches 15 and switches; 12345678901234568 has 17 digits and exponent 16, below 17,
    // and stays plain. Among floats, 1e7 switches at 7, while 16777216 has eight digits and stays
    // plain. On the small side, 0.0001 has exponent -4 and stays plain, and 0.00001 switches. The
    // smallest integers are written as a subtraction because their positive counterparts do not
    // fit the type.
    const std::pair<std::string, std::string> cases[] = {
        {X::DoubleToParameterString(100000.0), "Double:100000"},
        {X::DoubleToParameterString(-100000.0), "Double:-100000"},
        {X::DoubleToParameterString(1e14), "Double:100000000000000"},
        {X::DoubleToParameterString(1e15), "Double:1E+15"},
        {X::DoubleToParameterString(-2.5e15), "Double:-2.5E+15"},
        {X::DoubleToParameterString(12345678901234568.0), "Double:12345678901234568"},
        {X::DoubleToParameterString(123456789012345680.0), "Double:1.2345678901234568E+17"},
        {X::DoubleToParameterString(1e300), "Double:1E+300"},
        {X::DoubleToParameterString(0.0001), "Double:0.0001"},
        {X::DoubleToParameterString(-0.00012), "Double:-0.00012"},
        {X::DoubleToParameterString(0.00001), "Double:1E-05"},
        {X::DoubleToParameterString(-1.5e-7), "Double:-1.5E-07"},
        {X::DoubleToParameterString(5e-324), "Double:5E-324"},
        {X::DoubleToParameterString(0.0), "Double:0"},
        {X::DoubleToParameterString(1234.5678), "Double:1234.5678"},
        {X::FloatToParameterString(100000.0F), "Double:100000"},
        {X::FloatToParameterString(1000000.0F), "Double:1000000"},
        {X::FloatToParameterString(1e7F), "Double:1E+07"},
        {X::FloatToParameterString(-1.5e7F), "Double:-1.5E+07"},
        {X::FloatToParameterString(16777216.0F), "Double:16777216"},
        {X::FloatToParameterString(3.4028235e38F), "Double:3.4028235E+38"},
        {X::FloatToParameterString(0.0001F), "Double:0.0001"},
        {X::FloatToParameterString(0.00001F), "Double:1E-05"},
        {X::FloatToParameterString(-2.5e-6F), "Double:-2.5E-06"},
        {X::FloatToParameterString(123.25F), "Double:123.25"},
        {X::IntToParameterString(100000), "Integer:100000"},
        {X::IntToParameterString(-2147483647 - 1), "Integer:-2147483648"},
        {X::IntToParameterString(0), "Integer:0"},
        {X::LongToParameterString(-9223372036854775807LL - 1), "Long:-9223372036854775808"},
        {X::LongToParameterString(100000000000000000LL), "Long:100000000000000000"},
    };
    // The expectations do not stop the loop, so one run reports every differing case.
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(AnalyticsExtensionsTest, DoubleTextsReadBackToTheSameValue) {
    for (double value : {0.1, 1.5, 2.25, 1.0 / 3.0, 123456.789, 1e-7, 6.02e23}) {
        // Skips the seven characters of "Double:" to leave the bare number.
        std::string text = AnalyticsExtensions::DoubleToParameterString(value).substr(7);
        // Exact comparison is intended: the shortest round-trip digits must give back the same
        // value, even for 1.0 / 3.0, which has no finite decimal form.
        EXPECT_EQ(std::stod(text), value) << text;
    }
    // Floats must be read back as floats. 0.1F is written as 0.1, and reading that as a double
    // gives a value that differs from 0.1F.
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
    // Values that name no store give an empty text and do not throw.
    EXPECT_EQ(BillingPlatform::EnumToString(static_cast<P>(4)), "");
    EXPECT_EQ(BillingPlatform::EnumToString(static_cast<P>(-1)), "");
}

// A missing list and an empty one both become an empty text, not a pair of brackets. Strings are
// quoted, integers are not, and no spaces follow the commas.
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
