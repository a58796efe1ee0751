#pragma once
// Short ad-network names from an ad network's class name.

#include <string>
#include <string_view>

namespace ads {

class AnalyticsUtils {
public:
    static std::string AdNetworkNameFromClass(std::string_view className);
};

}  // namespace ads
