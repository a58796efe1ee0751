#pragma once
// How much a stored request matters and how long it may wait to be sent, in days.

#include <cstdint>
#include <string>
#include <utility>

namespace foundation {

struct PriorityValue {
    PriorityValue(std::string name, std::int32_t level, std::int32_t ttlInDays)
        : name(std::move(name)), level(level), ttlInDays(ttlInDays) {}

    std::string name;
    std::int32_t level = 0;
    std::int32_t ttlInDays = 0;

    bool operator==(const PriorityValue&) const = default;
};

}  // namespace foundation
