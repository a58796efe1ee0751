#pragma once
// The five request priorities, and the same by name.

#include <map>
#include <string>

#include "foundation/net/PriorityValue.h"

namespace foundation {

class RequestPriority {
public:
    inline static const PriorityValue DISPOSABLE{"DISPOSABLE", 0, 28};
    inline static const PriorityValue LOW{"LOW", 100, 28};
    inline static const PriorityValue NORMAL{"NORMAL", 500, 56};
    inline static const PriorityValue HIGH{"HIGH", 750, 84};
    inline static const PriorityValue ESSENTIAL{"ESSENTIAL", 999, 84};

    // Built from its own literals, so it never depends on the order statics start in.
    inline static const std::map<std::string, PriorityValue> values{
        {"DISPOSABLE", PriorityValue("DISPOSABLE", 0, 28)}, {"LOW", PriorityValue("LOW", 100, 28)},
        {"NORMAL", PriorityValue("NORMAL", 500, 56)},       {"HIGH", PriorityValue("HIGH", 750, 84)},
        {"ESSENTIAL", PriorityValue("ESSENTIAL", 999, 84)},
    };
};

}  // namespace foundation
