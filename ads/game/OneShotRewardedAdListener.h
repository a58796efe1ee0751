#pragma once
// The common part of the game's per-show rewarded listeners: the first deciding callback is
// reported once through the handler, which is then dropped, so later callbacks (those of the
// next load among them) reach nobody. ShowAsync shows the ad behind the waiting overlay and
// completes with that one response.

#include <functional>
#include <memory>
#include <utility>

#include "ads/config/AdLocationConfig.h"
#include "ads/contracts/AShowRewardedAdListener.h"
#include "ads/game/AdResponse.h"
#include "ads/system/OQAdSystem.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "game/ui/WaitingScreen.h"

namespace game {

class OneShotRewardedAdListener : public ads::AShowRewardedAdListener {
public:
    using FinishedEventHandler = std::function<void(AdResponse)>;

    explicit OneShotRewardedAdListener(FinishedEventHandler adFinished) : _adFinished(std::move(adFinished)) {}

    void OnAdLoadingError(const void*, ads::RawAdDataPtr) override { Finish(AdResponse{nullptr, true, false}); }
    void OnAdShowingError(const void*, ads::RawAdDataPtr) override { Finish(AdResponse{nullptr, false, true}); }

protected:
    void Finish(AdResponse response) {
        FinishedEventHandler handler = std::move(_adFinished);
        _adFinished = nullptr;
        if (handler) {
            handler(std::move(response));
        }
    }

    template <class Listener>
    static engine::Task<AdResponse> ShowWithOverlay(std::shared_ptr<ads::AdLocationConfig> location) {
        engine::TaskCompletionSource<AdResponse> source;
        WaitingScreen::ShowWaitingScreen();
        auto listener = std::make_shared<Listener>([source](AdResponse response) mutable {
            WaitingScreen::HideWaitingScreen();
            source.TrySetResult(std::move(response));
        });
        ads::OQAdSystem::ShowAd(location, listener);
        return source.GetTask();
    }

private:
    FinishedEventHandler _adFinished;
};

}  // namespace game
