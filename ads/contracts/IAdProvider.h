#pragma once
// One ad network for one format. Its events are raised on whatever thread the network
// reports on; the provider makes no thread switch. A subscription is identified by its
// callback's owner and method, so a state can unsubscribe on exit whatever happened before.

#include <string>

#include "ads/data/RawAdData.h"
#include "ads/utils/IAdEvent.h"

namespace ads {

class OQAdStateContext;

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual const std::string& Name() const = 0;
    virtual IAdEvent<RawAdDataPtr>& OnAdImpression() = 0;
    virtual IAdEvent<RawAdDataPtr>& OnAdLoadedEvent() = 0;
    virtual IAdEvent<RawAdDataPtr>& OnAdFailedToLoadEvent() = 0;
    virtual IAdEvent<>& OnAdExpiredEvent() = 0;
    virtual IAdEvent<RawAdDataPtr>& OnAdShownEvent() = 0;
    virtual IAdEvent<RawAdDataPtr>& OnAdClickedEvent() = 0;
    virtual IAdEvent<RawAdDataPtr>& OnAdClosedEvent() = 0;
    virtual IAdEvent<RawAdDataPtr>& OnAdFailedToPlayEvent() = 0;
    // Only answers; raises nothing.
    virtual bool HasAd(OQAdStateContext& context) = 0;
    // May report its outcome before it returns.
    virtual void RequestAd(OQAdStateContext& context) = 0;
    virtual void ShowAd(OQAdStateContext& context) = 0;
};

}  // namespace ads
