/*
 * Gives interstitials their own event type, with nothing added to the shared set.
 */
#pragma once

#include "ads/events/OQBaseAdEvents.h"

namespace ads {

class OQInterstitialAdEvents : public OQBaseAdEvents {};

}  // namespace ads
