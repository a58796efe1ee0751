#pragma once
// The eleven lifecycle callbacks of every ad format. Each gets the object that raised the
// event (no listener reads it) and the event's shared data.

#include "ads/data/RawAdData.h"

namespace ads {

class IOQBasicAdLifecycleListener {
public:
    virtual ~IOQBasicAdLifecycleListener() = default;
    virtual void OnAdLoadingAvailable(const void* sender, RawAdDataPtr rawAdData) = 0;
    virtual void OnAdRequest(const void* sender, RawAdDataPtr rawAdData) = 0;
    virtual void OnAdLoading(const void* sender, RawAdDataPtr rawAdData) = 0;
    virtual void OnAdLoaded(const void* sender, RawAdDataPtr rawAdData) = 0;
    virtual void OnAdLoadingError(const void* sender, RawAdDataPtr rawAdData) = 0;
    virtual void OnAdWillAppear(const void* sender, RawAdDataPtr rawAdData) = 0;
    virtual void OnAdShow(const void* sender, RawAdDataPtr rawAdData) = 0;
    virtual void OnAdShowingError(const void* sender, RawAdDataPtr rawAdData) = 0;
    virtual void OnAdClicked(const void* sender, RawAdDataPtr rawAdData) = 0;
    virtual void OnAdImpression(const void* sender, RawAdDataPtr rawAdData) = 0;
    virtual void OnAdClosed(const void* sender, RawAdDataPtr rawAdData) = 0;
};

}  // namespace ads
