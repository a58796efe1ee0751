/*
 * State for an ad on screen: entry starts the show, and the private handlers receive the
 * provider's events until one of them ends it.
 */
#pragma once

#include "ads/interstitial/InterstitialState.h"

namespace ads {

class InterstitialShowingState : public InterstitialState {
public:
    explicit InterstitialShowingState(std::shared_ptr<InterstitialAdStateContext> context)
        : InterstitialState(std::move(context), "InterstitialShowingState") {}

    void OnEnter() override;
    void OnExit() override;

private:
    // Empty because the shown event neither moves the machine nor is passed on from here.
    void OnInterstitialShownEvent(RawAdDataPtr) {}
    void OnInterstitialClickedEvent(RawAdDataPtr data);
    void OnInterstitialClosedEvent(RawAdDataPtr data);
    void OnAdFailedToPlayEvent(RawAdDataPtr data);
    void OnInterstitialExpiredEvent();
};

}  // namespace ads
