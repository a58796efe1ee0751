/*
 * Answers a rewarded load with the failure event, coded "999", and a show with an exception.
 */
#include "ads/noop/NoOpRewardedAdProvider.h"

#include <stdexcept>

#include "ads/noop/NoOpFailure.h"

namespace ads {

void NoOpRewardedAdProvider::RequestAd(OQAdStateContext& context) {
    _onAdFailedToLoadEvent.Invoke(NoOpFailure(context, "999"));
}

// HasAd is false, so only an unchecked call arrives here.
void NoOpRewardedAdProvider::ShowAd(OQAdStateContext&) {
    throw std::logic_error("Operation is not valid due to the current state of the object.");
}

}  // namespace ads
