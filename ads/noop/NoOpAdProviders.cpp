/*
 * Answers load requests with a failure built from the caller's context, and a rewarded show with
 * an exception.
 */
#include <stdexcept>

#include "ads/noop/NoOpInterstitialAdProvider.h"
#include "ads/noop/NoOpRewardedAdProvider.h"
#include "ads/state/OQAdStateContext.h"

namespace ads {

namespace {

// Starts from the context's own ad data and overwrites only the three error fields, so the rest
// stays as converted.
RawAdDataPtr NoOpFailure(OQAdStateContext& context, const char* code) {
    RawAdDataPtr data = context.ConvertToRawAdData();
    data->Error().Message = "Trying to load ad with noop ad provider";
    data->Error().AdLoadFailureInfo = "Trying to load ad with noop ad provider";
    data->Error().Code = code;
    return data;
}

}  // namespace

void NoOpRewardedAdProvider::RequestAd(OQAdStateContext& context) {
    _onAdFailedToLoadEvent.Invoke(NoOpFailure(context, "999"));
}

void NoOpRewardedAdProvider::ShowAd(OQAdStateContext&) {
    throw std::logic_error("Operation is not valid due to the current state of the object.");
}

// The code differs from the rewarded "999", so a listener can tell the two apart.
void NoOpInterstitialAdProvider::RequestAd(OQAdStateContext& context) {
    _onAdFailedToLoadEvent.Invoke(NoOpFailure(context, "NoOpEditor"));
}

}  // namespace ads
