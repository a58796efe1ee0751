#pragma once
// How the device reaches the internet, as the phone would report it. The desktop has no such
// report, so it is the setting "network.reachability": "offline", "cellular" or "wifi" (or the
// value's number). Tests flip it with Settings::Set. While it reads offline, web requests fail
// as the phone's would, with a transport failure.

namespace engine {

enum class NetworkReachability : int {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
public:
    // A number outside the three values is passed through as it is, as the platform may report
    // values this build does not know; a text that is neither a name nor a number is logged and
    // read as offline.
    static NetworkReachability Current();
};

}  // namespace engine
