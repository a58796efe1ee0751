#pragma once
// One finished run of the scripted player, as it prints it: one JSON object on one line.
// Everything but the wall time follows from the seed and the data folder.

#include <cstdint>
#include <string>

namespace tessaly::bot {

struct RunReport {
    std::int32_t run = 0;  // 1 for the first run of the process
    std::int64_t seed = 0;
    std::int32_t score = 0;
    float distance = 0.0f;
    std::int32_t coins = 0;
    std::int32_t premia = 0;
    std::int32_t hits = 0;
    std::int64_t frames = 0;
    // The track as it was laid: the first segments' names and whether each was mirrored, in
    // the order they were placed, folded into one number (FNV-1a). Equal tracks, equal numbers.
    std::uint32_t track = 2166136261U;
    double wallMs = 0.0;

    std::string ToJsonLine() const;
};

}  // namespace tessaly::bot
