/*
 * Adapts a plain callback to the rewarded listener interface: the reward event fires it, and the
 * other events keep the empty bodies of the base.
 */
#pragma once

#include <functional>
#include <utility>

#include "ads/contracts/AShowRewardedAdListener.h"
#include "foundation/ActionExtensions.h"

namespace ads {

class BasicRewardedAdListener : public AShowRewardedAdListener {
public:
    explicit BasicRewardedAdListener(std::function<void()> onRewardReceived)
        : _onRewardReceived(std::move(onRewardReceived)) {}

    // Sender and record are dropped, so the callback must capture whatever it needs.
    void OnUserEarnedRewardFromAd(const void*, RawAdDataPtr) override {
        foundation::ActionExtensions::Fire(_onRewardReceived);
    }

private:
    std::function<void()> _onRewardReceived;
};

}  // namespace ads
