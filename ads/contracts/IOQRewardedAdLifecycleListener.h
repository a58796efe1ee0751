/*
 * Extends the common ad callbacks with two for rewarded ads: the earned reward and the use of a
 * fallback.
 */
#pragma once

#include "ads/contracts/IOQBasicAdLifecycleListener.h"

namespace ads {

class IOQRewardedAdLifecycleListener : public IOQBasicAdLifecycleListener {
public:
    virtual void OnUserEarnedRewardFromAd(const void* sender, RawAdDataPtr rawAdData) = 0;
    virtual void OnAdUseFallback(const void* sender, RawAdDataPtr rawAdData) = 0;
};

}  // namespace ads
