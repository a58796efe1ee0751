/*
 * Fills an empty mediation slot on the native bridge, looked up by Java class name.
 */
#include "ads/game/MediationStandIn.h"

#include "engine/bridge/NativeBridge.h"
#include "sdk/mediation/MediationSdk.h"

namespace game {

void EnsureMediationSdk() {
    // Scripted SDKs must be registered before this check to be kept.
    if (!engine::NativeBridge::HasJavaClass(sdk::MediationSdk::JavaClassName)) {
        sdk::MediationSdk::Install(sdk::MediationSdkOptions::Desktop());
    }
}

}  // namespace game
