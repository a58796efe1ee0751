#include "analytics/AnalyticsExtensions.h"

#include <algorithm>
#include <charconv>  // std::to_chars: shortest round-trip digits, never locale-dependent
#include <cmath>

namespace analytics {
namespace {

std::string Typed(const char* prefix, const std::string& text) {
    return std::string(prefix) + AnalyticsExtensions::Delimiter + text;
}

// The shortest digits that read back to the value, laid out as the invariant culture writes
// them: plainly while the decimal exponent is below `precision` (15 for doubles, 7 for floats,
// or the digit count when that is larger) and not below -4, else one digit, the rest after a
// point, and "E" with a sign and at least two exponent digits.
template <class T>
std::string InvariantText(T value, int precision) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    char buffer[64] = {};
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    const std::string scientific(buffer, error == std::errc() ? end : buffer);
    const std::size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(scientific.substr(e + 1));
    const int count = static_cast<int>(digits.size());
    std::string text = negative ? "-" : "";
    if (exponent >= std::max(count, precision) || exponent < -4) {
        text += digits.substr(0, 1);
        if (count > 1) {
            text += "." + digits.substr(1);
        }
        const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
        return text + (exponent < 0 ? "E-" : "E+") + (magnitude.size() < 2 ? "0" : "") + magnitude;
    }
    if (exponent < 0) {
        return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    const auto point = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= point) {
        return text + digits + std::string(point - digits.size(), '0');
    }
    return text + digits.substr(0, point) + "." + digits.substr(point);
}

}  // namespace

std::string AnalyticsExtensions::IntToParameterString(std::int32_t value) {
    return Typed(IntPrefix, std::to_string(value));
}

std::string AnalyticsExtensions::LongToParameterString(std::int64_t value) {
    return Typed(LongPrefix, std::to_string(value));
}

std::string AnalyticsExtensions::FloatToParameterString(float value) {
    return Typed(DoublePrefix, InvariantText(value, 7));
}

std::string AnalyticsExtensions::DoubleToParameterString(double value) {
    return Typed(DoublePrefix, InvariantText(value, 15));
}

std::string AnalyticsExtensions::BooleanToParameterString(bool value) {
    return Typed(BooleanPrefix, value ? "True" : "False");
}

}  // namespace analytics
