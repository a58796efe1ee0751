/*
 * Translates the engine's current reachability into the game's own connection type, asking afresh
 * on every call.
 */
#include "foundation/net/ConnectivityUtils.h"

#include "engine/web/Reachability.h"

namespace foundation {

ConnectivityUtils::ConnectionType ConnectivityUtils::GetConnectivityStatus() {
    switch (engine::Reachability::Current()) {
        case engine::NetworkReachability::NotReachable:
            return ConnectionType::Offline;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return ConnectionType::Cellular;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return ConnectionType::Wifi;
    }
    // Reached when the value matches no case, since an enum can hold a number that has no name.
    return ConnectionType::Unavailable;
}

}  // namespace foundation
