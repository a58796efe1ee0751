/*
 * Extends the common provider with two events for rewarded ads: availability changes and the
 * earned reward.
 */
#pragma once

#include "ads/contracts/IAdProvider.h"

namespace ads {

class IRewardedAdProvider : public IAdProvider {
public:
    virtual IAdEvent<bool>& OnAdAvailabilityChanged() = 0;
    virtual IAdEvent<RawAdDataPtr>& OnReceivedRewardEvent() = 0;
};

}  // namespace ads
