#pragma once

#include <algorithm>
#include <cmath>

namespace ads {

class StateUtils {
public:
    // The back-off in seconds after `retryCount` counted failures: 1, 2, 4 ... 64, then 64.
    static float RetryDelay(int retryCount) { return std::pow(2.0f, static_cast<float>(std::clamp(retryCount, 0, 6))); }
};

}  // namespace ads
