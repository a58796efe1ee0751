#pragma once
// List-valued parameters, written as compact bracketed texts: ["a","b"] and [1,2,3]. A quote
// or backslash inside a string is escaped with a backslash, so the text stays well formed.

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
