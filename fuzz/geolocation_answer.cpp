// Fuzz target for the JSON HTTP client's answers, through the geolocation answer: any text
// either reads into a location that says what the answer said, or fails with
// std::invalid_argument; never a crash, a hang, another error or a changed value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "foundation/net/GeoLocation.h"

namespace {

// An answer that read must hold each field it has with the type and the exact value read.
bool TextMatches(const nlohmann::json& answer, const char* name, const std::string& read) {
    auto found = answer.find(name);
    return found == answer.end() ? read.empty() : found->is_string() && found->get<std::string>() == read;
}

bool CityMatches(const nlohmann::json& answer, std::int32_t read) {
    auto found = answer.find("city");
    if (found == answer.end()) {
        return read == 0;
    }
    if (found->is_number_unsigned()) {
        auto value = found->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) &&
               static_cast<std::int32_t>(value) == read;
    }
    return found->is_number_integer() && found->get<std::int64_t>() == read;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    foundation::GeoLocation location;
    try {
        location = foundation::GeoLocation::FromJson(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (!answer.is_object() || !TextMatches(answer, "address", location.address) ||
        !TextMatches(answer, "country", location.country) || !CityMatches(answer, location.city)) {
        std::abort();
    }
    return 0;
}
