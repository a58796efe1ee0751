/*
 * Turns JSON text into a location, strictly on types but leniently on absence. FromJson checks the
 * whole text first, then reads field by field into a default location; the first misfit ends the
 * read through Reject, so no half-filled location gets out.
 */
#include "foundation/net/GeoLocation.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace foundation {
namespace {

[[noreturn]] void Reject(const std::string& why) {
    throw std::invalid_argument("geolocation answer: " + why);
}

void ReadText(const nlohmann::json& object, const char* name, std::string& field) {
    auto found = object.find(name);
    if (found == object.end()) {
        return;
    }
    if (!found->is_string()) {
        Reject(std::string("\"") + name + "\" is not a text");
    }
    field = found->get<std::string>();
}

void ReadInt32(const nlohmann::json& object, const char* name, std::int32_t& field) {
    auto found = object.find(name);
    if (found == object.end()) {
        return;
    }
    // Unsigned and signed JSON integers are compared apart: a huge unsigned value must not
    // wrap into range.
    bool fits = false;
    // Tested first because is_number_integer is also true for unsigned values. 4294967296 is
    // stopped here, -1 takes the signed branch, and 12.0 is a float that matches neither and is
    // rejected.
    if (found->is_number_unsigned()) {
        fits = found->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    } else if (found->is_number_integer()) {
        std::int64_t value = found->get<std::int64_t>();
        fits = value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
    }
    if (!fits) {
        Reject(std::string("\"") + name + "\" is not a 32-bit integer");
    }
    field = found->get<std::int32_t>();
}

}  // namespace

GeoLocation GeoLocation::FromJson(std::string_view json) {
    // The false turns parse exceptions off, so bad text comes back as a discarded value and is
    // reported by Reject like the other errors.
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded()) {
        Reject("not valid JSON");
    }
    if (!parsed.is_object()) {
        Reject("not a JSON object");
    }
    GeoLocation location;
    ReadText(parsed, "address", location.address);
    ReadText(parsed, "country", location.country);
    ReadInt32(parsed, "city", location.city);
    return location;
}

}  // namespace foundation
