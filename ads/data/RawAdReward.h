#pragma once
// The reward of a rewarded ad: its name and amount.

#include <cstdint>
#include <string>

namespace ads {

struct RawAdReward {
    std::string Label;
    std::int32_t Amount = 0;

    std::string ToString() const { return "[Label: " + Label + ", Amount: " + std::to_string(Amount) + "]"; }
};

}  // namespace ads
