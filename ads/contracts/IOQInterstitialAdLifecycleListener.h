/*
 * Gives interstitial listeners their own type with just the common callbacks.
 */
#pragma once

#include "ads/contracts/IOQBasicAdLifecycleListener.h"

namespace ads {

class IOQInterstitialAdLifecycleListener : public IOQBasicAdLifecycleListener {};

}  // namespace ads
