#pragma once
// Typed parameter values: events carry every parameter as text, so numbers and truth values
// travel with a type prefix ("Integer:12", "Double:250.5", "Boolean:True"). Number texts never
// depend on the device's language: a point as decimal mark, no digit grouping.

#include <cstdint>
#include <string>

namespace analytics {

class AnalyticsExtensions {
public:
    static constexpr const char* IntPrefix = "Integer";
    static constexpr const char* LongPrefix = "Long";
    static constexpr const char* DoublePrefix = "Double";
    static constexpr const char* BooleanPrefix = "Boolean";
    static constexpr const char* Delimiter = ":";

    static std::string IntToParameterString(std::int32_t value);
    static std::string LongToParameterString(std::int64_t value);
    // Floats carry the "Double" prefix too. The digits are the shortest that read back as the
    // same value.
    static std::string FloatToParameterString(float value);
    static std::string DoubleToParameterString(double value);
    static std::string BooleanToParameterString(bool value);
};

}  // namespace analytics
