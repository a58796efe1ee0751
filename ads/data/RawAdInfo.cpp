/*
 * Formats the network's report on an ad as one line, with an absent ad unit id printed as empty.
 */
#include "ads/data/RawAdInfo.h"

#include <charconv>  // shortest round-trip text of the revenue
#include <system_error>

namespace ads {

namespace {

std::string NumberText(double value) {
    char buffer[32] = {};
    // The shortest form of a double needs at most 24 characters, so 32 suffice. No terminator is
    // written, so the end pointer sets the length: 0.0125 gives 0.0125.
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string RawAdInfo::ToString() const {
    return "[AdUnitId: " + AdUnitId.value_or("") + ", AdFormat: " + AdFormat + ", NetworkName: " + NetworkName +
           ", NetworkPlacement: " + NetworkPlacement + ", Placement: " + Placement + ", CreativeId: " + CreativeId +
           ", Revenue: " + NumberText(Revenue) + ", RevenuePrecision: " + RevenuePrecision +
           ", LatencyMillis: " + std::to_string(LatencyMillis) + "]";
}

}  // namespace ads
