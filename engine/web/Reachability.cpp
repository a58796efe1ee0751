/*
 * Tries the three names first, then a whole decimal number, and falls back to offline with a
 * warning. The setting is read on each call, so a change shows at the next one.
 */
#include "engine/web/Reachability.h"

#include <charconv>  // std::from_chars
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

NetworkReachability Reachability::Current() {
    std::string value = Settings::GetString("network.reachability", "wifi");
    if (value == "wifi") {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    if (value == "cellular") {
        return NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    if (value == "offline") {
        return NetworkReachability::NotReachable;
    }
    int number = 0;
    const char* end = value.data() + value.size();
    auto [stop, error] = std::from_chars(value.data(), end, number);
    // Both tests are needed: "7" is used up whole and passes, while "1x" parses as 1 but leaves
    // stop short of end, so it goes on to the warning.
    if (error == std::errc() && stop == end) {
        return static_cast<NetworkReachability>(number);
    }
    Log::Warning("network.reachability \"" + value + "\" is not offline, cellular or wifi; taken as offline",
                 "Reachability");
    return NetworkReachability::NotReachable;
}

}  // namespace engine
