#pragma once
// How the device is connected, from the engine's reachability.

namespace foundation {

class ConnectivityUtils {
public:
    enum class ConnectionType { Wifi = 0, Cellular = 1, Offline = 2, Unavailable = 3 };

    // Not reachable: Offline; through the carrier's data network: Cellular; through a local
    // area network: Wifi; a value the engine does not name: Unavailable.
    static ConnectionType GetConnectivityStatus();
};

}  // namespace foundation
