#pragma once
// Spare entries of parameter maps. Each delivered event gets a map of default parameters that
// is dropped again, and those defaults are folded into the event, whose map goes with it: the
// entries of such maps are handed back here and used again (key and value keep their texts'
// storage), so delivering event after event does not allocate map entries anew.
//
// The spare entries are kept per thread, at most kMaxSpare of them; the rest are freed.

#include <cstddef>
#include <string>

#include "analytics/BaseAnalyticsEvent.h"

namespace analytics {

class ParameterNodes {
public:
    static constexpr std::size_t kMaxSpare = 256;

    // map[key] = value, a new entry made from a spare one when there is one.
    static void Set(ParameterMap& map, const std::string& key, const ParameterValue& value);
    // A map equal to `from`, made of spare entries as far as they go.
    static ParameterMap Copy(const ParameterMap& from);
    // Takes the entry of `key` out of the map, keeping it as a spare; false when there is none.
    static bool Erase(ParameterMap& map, const std::string& key);
    // Empties the map, keeping its entries as spares.
    static void Recycle(ParameterMap& map);

    // How many spare entries this thread holds (for tests).
    static std::size_t SpareCount();
};

}  // namespace analytics
