/*
 * Answers an interstitial load request with the failure event, coded "NoOpEditor".
 */
#include "ads/noop/NoOpInterstitialAdProvider.h"

#include "ads/noop/NoOpFailure.h"

namespace ads {

void NoOpInterstitialAdProvider::RequestAd(OQAdStateContext& context) {
    _onAdFailedToLoadEvent.Invoke(NoOpFailure(context, "NoOpEditor"));
}

}  // namespace ads
