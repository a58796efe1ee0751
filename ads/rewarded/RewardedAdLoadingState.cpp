/*
 * Runs one load attempt, which ends through a provider event, a change of availability or the
 * time-out. Entry prepares the opportunity, subscribes, announces the request and then starts the
 * load and a detached timer. Time-outs and provider failures meet in the virtual
 * OnRewardedVideoFailedEvent, which picks fallback or downtime. Each entry has its own
 * cancellation source, which ties the timer to that entry.
 */
#include "ads/rewarded/RewardedAdLoadingState.h"

#include "engine/tasks/Awaitables.h"

namespace ads {

void RewardedAdLoadingState::OnEnter() {
    RewardedAdState::OnEnter();
    auto source = std::make_shared<engine::CancellationTokenSource>();
    // The local copy stays tied to this entry even if a signal sent further down leaves the state
    // and a later entry replaces the member.
    _cancellationTokenSource = source;
    // Comes before Data(), so that the records sent with AdRequest and AdLoading are built after
    // the opportunity is settled. The fallback state overrides this step to keep an existing id.
    SetupOpportunity();
    IRewardedAdProvider& provider = Context->AdProvider();
    provider.OnAdLoadedEvent().Subscribe(Handler(&RewardedAdLoadingState::OnRewardedVideoLoadedEvent));
    provider.OnAdFailedToLoadEvent().Subscribe(Handler(&RewardedAdLoadingState::OnProviderLoadFailed));
    RawAdDataPtr data = Data();
    Events().AdRequest.Invoke(this, data);
    Events().AdLoading.Invoke(this, data);
    // An ad already held needs neither a request nor a timer. The listeners still hear AdRequest
    // and AdLoading before the signal goes out.
    if (provider.HasAd(*Context)) {
        Send(RewardedAdMachineSignal::Loaded);
        return;
    }
    if (Context->RewardedAdAvailabilityModeOn) {
        provider.OnAdAvailabilityChanged().Subscribe(Handler(&RewardedAdLoadingState::OnAdAvailabilityChanged));
    } else {
        provider.RequestAd(*Context);
    }
    // A failure reported inside RequestAd has left the state already: its source is cancelled
    // and this wait ends at once.
    WaitLoadTimeoutAsync(std::static_pointer_cast<RewardedAdLoadingState>(shared_from_this()), source).Forget();
}

void RewardedAdLoadingState::SetupOpportunity() { Context->CreateOpportunityId(); }

engine::Task<void> RewardedAdLoadingState::WaitLoadTimeoutAsync(std::weak_ptr<RewardedAdLoadingState> self,
                                                                std::shared_ptr<engine::CancellationTokenSource> source) {
    co_await engine::Delay(LoadTimeoutMilliseconds, engine::DelayType::Realtime, source->Token());
    std::shared_ptr<RewardedAdLoadingState> state = self.lock();
    // The last test covers re-entry: the state object is reused, so a timer from an earlier visit
    // could find it alive but with a newer source.
    if (state == nullptr || source->IsCancellationRequested() || state->_cancellationTokenSource != source) {
        co_return;
    }
    state->OnLoadTimedOut();
}

// Builds a failure record of its own, as no provider data exists here; its message reads "5000ms
// load timeout". From there it takes the same path as a provider failure.
void RewardedAdLoadingState::OnLoadTimedOut() {
    RawAdDataPtr data = Data();
    data->Error().Code = std::string(StandardTimeoutErrorCode);
    data->Error().Message = std::to_string(LoadTimeoutMilliseconds) + "ms load timeout";
    data->Error().AdLoadFailureInfo = "Ad forced to be cancelled since it took too long to load";
    OnRewardedVideoFailedEvent(data);
}

void RewardedAdLoadingState::CancelTimeout() {
    if (_cancellationTokenSource != nullptr && !_cancellationTokenSource->IsCancellationRequested()) {
        _cancellationTokenSource->Cancel();
    }
}

void RewardedAdLoadingState::OnAdAvailabilityChanged(bool isAvailable) {
    if (!isAvailable) {
        return;
    }
    CancelTimeout();
    Send(RewardedAdMachineSignal::Loaded);
}

void RewardedAdLoadingState::OnRewardedVideoLoadedEvent(RawAdDataPtr) {
    CancelTimeout();
    Send(RewardedAdMachineSignal::Loaded);
}

void RewardedAdLoadingState::OnRewardedVideoFailedEvent(RawAdDataPtr data) {
    CancelTimeout();
    StampLocation(*data);
    // With a fallback at hand this failure is not counted as a retry. The listeners hear the
    // failure first, then the switch, and the provider itself is swapped when the fallback state
    // is entered.
    if (Context->CanFallbackProvider()) {
        StampOpportunityId(*data);
        Events().AdFailedToLoad.Invoke(this, data);
        Events().AdUseFallback.Invoke(this, data);
        Send(RewardedAdMachineSignal::LoadingDefaultFailed);
        return;
    }
    // The record takes the count as it stands before TrackRetry. TrackRetry in turn must come
    // before the signal, because the downtime state reads the count on entry to work out its
    // delay.
    data->Context().Retries = Context->RetriesCount();
    Events().AdFailedToLoad.Invoke(this, data);
    Context->TrackRetry();
    Send(RewardedAdMachineSignal::LoadingFailedDowntime);
}

void RewardedAdLoadingState::OnExit() {
    RewardedAdState::OnExit();
    CancelTimeout();
    // Detaching needs the same provider that was used on entry, so the context's provider must not
    // be swapped before this has run.
    IRewardedAdProvider& provider = Context->AdProvider();
    provider.OnAdLoadedEvent().Unsubscribe(Handler(&RewardedAdLoadingState::OnRewardedVideoLoadedEvent));
    provider.OnAdFailedToLoadEvent().Unsubscribe(Handler(&RewardedAdLoadingState::OnProviderLoadFailed));
    provider.OnAdAvailabilityChanged().Unsubscribe(Handler(&RewardedAdLoadingState::OnAdAvailabilityChanged));
}

}  // namespace ads
