#pragma once
// ThemeZone: a stretch of a theme's track and the segment templates it is built from. The
// templates are named by their addresses in the asset catalogue.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct ThemeZone {
    // Track units the runner covers before the next zone begins.
    std::int32_t length = 0;
    std::vector<std::string> prefabList;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
