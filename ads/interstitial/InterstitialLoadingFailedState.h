#pragma once
// Downtime after a failed load: the back-off of the retry counter, then Idle. The wait is
// the only way out of this state.

#include <memory>

#include "ads/interstitial/InterstitialState.h"
#include "engine/tasks/Task.h"

namespace ads {

class InterstitialLoadingFailedState : public InterstitialState {
public:
    explicit InterstitialLoadingFailedState(std::shared_ptr<InterstitialAdStateContext> context)
        : InterstitialState(std::move(context), "InterstitialLoadingFailedState") {}

    void OnEnter() override;
    void OnExit() override;

private:
    static engine::Task<void> WaitForTransition(std::weak_ptr<InterstitialLoadingFailedState> self, float seconds);
};

}  // namespace ads
