#include "analytics/AnalyticsExtensions.h"

#include <charconv>  // std::to_chars: shortest round-trip digits, never locale-dependent
#include <cmath>

namespace analytics {
namespace {

std::string Typed(const char* prefix, const std::string& text) {
    return std::string(prefix) + AnalyticsExtensions::Delimiter + text;
}

template <class T>
std::string RoundTripText(T value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    char buffer[64] = {};
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

}  // namespace

std::string AnalyticsExtensions::IntToParameterString(std::int32_t value) {
    return Typed(IntPrefix, std::to_string(value));
}

std::string AnalyticsExtensions::LongToParameterString(std::int64_t value) {
    return Typed(LongPrefix, std::to_string(value));
}

std::string AnalyticsExtensions::FloatToParameterString(float value) {
    return Typed(DoublePrefix, RoundTripText(value));
}

std::string AnalyticsExtensions::DoubleToParameterString(double value) {
    return Typed(DoublePrefix, RoundTripText(value));
}

std::string AnalyticsExtensions::BooleanToParameterString(bool value) {
    return Typed(BooleanPrefix, value ? "True" : "False");
}

}  // namespace analytics
