#pragma once
// List-valued parameters, written as compact bracketed texts: ["a","b"] and [1,2,3]. The
// strings are not escaped: the receivers read these texts as they were always written.

#include <optional>
#include <string>
#include <vector>

namespace analytics {

class ParametersUtils {
public:
    // "" for an absent or empty list.
    static std::string ToParsedStringArray(const std::optional<std::vector<std::string>>& values);
    static std::string ToParsedIntArray(const std::optional<std::vector<int>>& values);
};

}  // namespace analytics
