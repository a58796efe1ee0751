#pragma once
// An interstitial provider without an ad network: every load fails at once with a fixed
// error; a show does nothing.

#include "ads/contracts/IInterstitialAdProvider.h"
#include "ads/noop/NoOpAdProviderBase.h"

namespace ads {

class NoOpInterstitialAdProvider : public NoOpAdProviderBase<IInterstitialAdProvider> {
public:
    void RequestAd(OQAdStateContext& context) override;
    void ShowAd(OQAdStateContext&) override {}
};

}  // namespace ads
