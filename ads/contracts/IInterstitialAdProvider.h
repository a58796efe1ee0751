/*
 * Gives interstitial providers their own type without adding anything to the common provider
 * interface.
 */
#pragma once

#include "ads/contracts/IAdProvider.h"

namespace ads {

class IInterstitialAdProvider : public IAdProvider {};

}  // namespace ads
