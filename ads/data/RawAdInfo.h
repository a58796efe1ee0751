#pragma once
// What the ad network reports about an ad.

#include <cstdint>
#include <optional>
#include <string>

namespace ads {

struct RawAdInfo {
    // Absent when a context built the record without a configuration.
    std::optional<std::string> AdUnitId;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeId;
    double Revenue = 0.0;
    std::string RevenuePrecision;
    std::int64_t LatencyMillis = 0;

    std::string ToString() const;
};

}  // namespace ads
