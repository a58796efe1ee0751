#pragma once
// A rewarded provider without an ad network: every load fails at once with a fixed error
// and nothing is ever shown.

#include "ads/contracts/IRewardedAdProvider.h"
#include "ads/noop/NoOpAdProviderBase.h"

namespace ads {

class NoOpRewardedAdProvider : public NoOpAdProviderBase<IRewardedAdProvider> {
public:
    IAdEvent<bool>& OnAdAvailabilityChanged() override { return _onAdAvailabilityChanged; }
    IAdEvent<RawAdDataPtr>& OnReceivedRewardEvent() override { return _onReceivedRewardEvent; }

    void RequestAd(OQAdStateContext& context) override;
    // Throws std::logic_error: the machines never show without an ad.
    void ShowAd(OQAdStateContext& context) override;

private:
    Delegate<bool> _onAdAvailabilityChanged;
    Delegate<RawAdDataPtr> _onReceivedRewardEvent;
};

}  // namespace ads
