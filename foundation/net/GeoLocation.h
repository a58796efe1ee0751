#pragma once
// Where the player's address is, as the backend platform's country-by-IP lookup reports it.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace foundation {

struct GeoLocation {
    GeoLocation() = default;
    GeoLocation(std::string address, std::string country, std::int32_t city)
        : address(std::move(address)), country(std::move(country)), city(city) {}

    // The JSON object {"address", "country", "city"}; a missing field keeps its empty default.
    // Throws std::invalid_argument for text that is not such an object or a field of the wrong
    // type.
    static GeoLocation FromJson(std::string_view json);

    std::string address;
    std::string country;
    std::int32_t city = 0;

    bool operator==(const GeoLocation&) const = default;
};

}  // namespace foundation
