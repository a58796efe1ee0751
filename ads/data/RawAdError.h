#pragma once
// Why a load or a show failed.

#include <cstdint>
#include <string>

namespace ads {

struct RawAdError {
    std::string Code;
    std::string Message;
    std::string AdLoadFailureInfo;
    std::int64_t LatencyMillis = 0;

    std::string ToString() const {
        return "[Code: " + Code + ", Message: " + Message + ", AdLoadFailureInfo: " + AdLoadFailureInfo +
               ", LatencyMillis: " + std::to_string(LatencyMillis) + "]";
    }
};

}  // namespace ads
