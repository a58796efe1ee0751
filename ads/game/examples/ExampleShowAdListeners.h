/*
 * Supplies listeners for a single ad show. The rewarded one receives two functions from its
 * creator and maps callbacks onto them: loading and show call the first; a loading error, a
 * showing error and closing call the second. The interstitial one has no effects, since the
 * scene's own interstitial listener already handles the loading object.
 */
#pragma once
// The ad test scenes' per-show listeners. The rewarded one shows the loading object while the ad loads
// and shows, hides it at the outcome, and logs the reward.

#include <functional>
#include <utility>

#include "ads/contracts/AShowRewardedAdListener.h"
#include "ads/contracts/IOQInterstitialAdLifecycleListener.h"
#include "engine/core/Log.h"

namespace game {

class ExampleShowRewardedAdListener : public ads::AShowRewardedAdListener {
public:
    // Either function may be empty; Fire then skips the call.
    ExampleShowRewardedAdListener(std::function<void()> showLoading, std::function<void()> hideLoading)
        : _showLoading(std::move(showLoading)), _hideLoading(std::move(hideLoading)) {}

    void OnAdLoading(const void*, ads::RawAdDataPtr) override { Fire(_showLoading); }
    // Can follow OnAdLoading for the same ad, so the function has to bear being called twice in a
    // row.
    void OnAdShow(const void*, ads::RawAdDataPtr) override { Fire(_showLoading); }
    void OnAdLoadingError(const void*, ads::RawAdDataPtr) override { Fire(_hideLoading); }
    void OnAdShowingError(const void*, ads::RawAdDataPtr) override { Fire(_hideLoading); }
    void OnAdClosed(const void*, ads::RawAdDataPtr) override { Fire(_hideLoading); }
    // Only logs: the loading object stays as it is until the ad closes or fails. Null data gives
    // an empty location.
    void OnUserEarnedRewardFromAd(const void*, ads::RawAdDataPtr rawAdData) override {
        std::string location = rawAdData != nullptr ? rawAdData->Context().Location() : std::string();
        engine::Log::Info("Rewarded ad acquired on location: " + location);
    }

private:
    static void Fire(const std::function<void()>& action) {
        // Calling an empty std::function throws, so it is tested first.
        if (action) {
            action();
        }
    }

    // Both live as long as the listener, so whatever they capture must stay valid that long.
    std::function<void()> _showLoading;
    std::function<void()> _hideLoading;
};

// The ad test scenes' per-show interstitial listener: hears everything, does nothing.
class ExampleInterstitialAdListener : public ads::IOQInterstitialAdLifecycleListener {
public:
    void OnAdLoadingAvailable(const void*, ads::RawAdDataPtr) override {}
    void OnAdRequest(const void*, ads::RawAdDataPtr) override {}
    void OnAdLoading(const void*, ads::RawAdDataPtr) override {}
    void OnAdLoaded(const void*, ads::RawAdDataPtr) override {}
    void OnAdLoadingError(const void*, ads::RawAdDataPtr) override {}
    void OnAdWillAppear(const void*, ads::RawAdDataPtr) override {}
    void OnAdShow(const void*, ads::RawAdDataPtr) override {}
    void OnAdShowingError(const void*, ads::RawAdDataPtr) override {}
    void OnAdClicked(const void*, ads::RawAdDataPtr) override {}
    void OnAdImpression(const void*, ads::RawAdDataPtr) override {}
    void OnAdClosed(const void*, ads::RawAdDataPtr) override {}
};

}  // namespace game
