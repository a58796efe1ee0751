/*
 * Turns outside text into ordered JSON and reads single members with a default for whatever is
 * absent or of the wrong kind. Text passes the engine's depth-limited parser first and is then
 * parsed again into the ordered type.
 */
#include "billing/BillingJson.h"

#include <cmath>
#include <limits>

#include "engine/core/JsonText.h"

namespace billing {

std::optional<Json> BillingJson::Parse(std::string_view text) {
    std::optional<nlohmann::json> parsed = engine::JsonText::Parse(text, engine::JsonText::MaxDepth(), nullptr);
    if (!parsed) {
        return std::nullopt;
    }
    // Ordered, so a record written back keeps its members where they were.
    return Json::parse(parsed->dump(), nullptr, false);
}

// Valid JSON such as an array or a bare number is refused too.
std::optional<Json> BillingJson::ParseObject(std::string_view text) {
    std::optional<Json> parsed = Parse(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    return parsed;
}

std::string BillingJson::Text(const Json& object, const char* name) {
    auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool BillingJson::Bool(const Json& object, const char* name) {
    auto found = object.find(name);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

float BillingJson::Float(const Json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_number()) {
        return 0.0f;
    }
    double value = found->get<double>();
    // Converting a double beyond float's range is undefined, so 1e39 yields 0 instead.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        return 0.0f;
    }
    return static_cast<float>(value);
}

std::int32_t BillingJson::Int(const Json& object, const char* name) {
    auto found = object.find(name);
    // True for signed and unsigned integers; 5.0 is a floating number and gives 0.
    if (found == object.end() || !found->is_number_integer()) {
        return 0;
    }
    // Checked apart because a value above the signed 64-bit range would wrap. 3000000000 exceeds
    // the 32-bit maximum and gives 0, not a clamped value.
    if (found->is_number_unsigned()) {
        auto value = found->get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                   ? 0
                   : static_cast<std::int32_t>(value);
    }
    auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace billing
