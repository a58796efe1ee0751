/*
 * Reduces the interstitial lifecycle to the outcome of a load: success runs one callback, failure
 * the other, and the remaining events are ignored. The sender and the ad data are dropped, so a
 * callback has to capture what it needs.
 */
#pragma once
// The interstitial twin of the rewarded load-to-show listener; nothing builds one yet.

#include <functional>
#include <utility>

#include "ads/contracts/IOQInterstitialAdLifecycleListener.h"
#include "foundation/ActionExtensions.h"

namespace ads {

class InterstitialAdLoadToShowListener : public IOQInterstitialAdLifecycleListener {
public:
    // Anything the callbacks capture by reference must outlive this listener, which keeps them
    // until it is destroyed.
    InterstitialAdLoadToShowListener(std::function<void()> onAdLoaded, std::function<void()> onAdLoadError)
        : _onAdLoaded(std::move(onAdLoaded)), _onAdLoadError(std::move(onAdLoadError)) {}

    // The callback is not cleared after firing, so a second load event runs it again.
    void OnAdLoaded(const void*, RawAdDataPtr) override { foundation::ActionExtensions::Fire(_onAdLoaded); }
    void OnAdLoadingError(const void*, RawAdDataPtr) override { foundation::ActionExtensions::Fire(_onAdLoadError); }

    // Does not count as a finished load; only OnAdLoaded runs the success callback.
    void OnAdLoadingAvailable(const void*, RawAdDataPtr) override {}
    void OnAdRequest(const void*, RawAdDataPtr) override {}
    void OnAdLoading(const void*, RawAdDataPtr) override {}
    void OnAdWillAppear(const void*, RawAdDataPtr) override {}
    void OnAdShow(const void*, RawAdDataPtr) override {}
    void OnAdShowingError(const void*, RawAdDataPtr) override {}
    void OnAdClicked(const void*, RawAdDataPtr) override {}
    void OnAdImpression(const void*, RawAdDataPtr) override {}
    void OnAdClosed(const void*, RawAdDataPtr) override {}

private:
    std::function<void()> _onAdLoaded;
    std::function<void()> _onAdLoadError;
};

}  // namespace ads
