/*
 * Carries a rewarded ad through load and show by turning the host's calls into signals for a state
 * machine. LoadAd and ShowAd store the location in the shared context first, then ask the machine
 * which signal it can take; signals sent through the context come back by OnSignalReceived.
 * Results go out through one events object, to which the host's listener, the analytics listener
 * and the current show's listener are subscribed. A show with no ad ready also subscribes the
 * load-to-show listener, which sends Show once the load has succeeded.
 */
#include "ads/rewarded/OQRewardedAdWrapper.h"

#include "ads/utils/AdsMainThreadDispatcher.h"
#include "ads/utils/RefusedShow.h"
#include "ads/utils/OQAdLogger.h"
#include "foundation/utils/EnumNameTable.h"

namespace ads {

namespace {
constexpr std::string_view kTag = "Rewarded";
}

OQRewardedAdWrapper::OQRewardedAdWrapper(std::shared_ptr<AdConfig> config,
                                         std::shared_ptr<IOQRewardedAdLifecycleListener> listener,
                                         std::shared_ptr<IAdsAnalyticsProvider> adsAnalyticsProvider,
                                         std::shared_ptr<RewardedAdProviderGroup> rewardedAdProviderGroup,
                                         std::shared_ptr<IOQAdLifecycleDelegate> lifecycleDelegate,
                                         bool rewardedAdAvailabilityModeOn) {
    // Made here, on the main thread, before any provider can report from another thread.
    AdsMainThreadDispatcher::Instance();
    _rewardedAdEvents = std::make_shared<OQRewardedAdEvents>();
    // The lambdas below hold this shared copy, so the events outlive the wrapper if the context or
    // the tracker does.
    std::shared_ptr<OQRewardedAdEvents> events = _rewardedAdEvents;
    RewardedAdStateContext::ForceProviderFunction forceProvider;
    if (lifecycleDelegate != nullptr) {
        forceProvider = [host = lifecycleDelegate] { return host->ForceProvider(); };
    }
    // The signal callback holds a plain this, which keeps pointing at the right object because the
    // wrapper can be neither copied nor moved.
    _context = std::make_shared<RewardedAdStateContext>(
        std::move(config), [events]() -> OQRewardedAdEvents& { return *events; },
        [this](RewardedAdMachineSignal signal) { OnSignalReceived(signal); }, std::move(rewardedAdProviderGroup),
        std::move(forceProvider), rewardedAdAvailabilityModeOn);
    _analyticsListener = std::make_shared<RewardedAdAnalyticsListener>(std::move(adsAnalyticsProvider), _context);
    // The Idle entry runs now; what it raises reaches nobody and a signal it sends is dropped.
    _rewardedAdStateMachine = std::make_unique<RewardedAdStateMachine>(RewardedAdMachineState::Idle, _context);
    _oqAdImpressionTracker = OQAdImpressionTracker::Create(_context, [events]() -> OQBaseAdEvents& { return *events; });
    _rewardedAdEvents->Subscribe(listener);
    _rewardedAdEvents->Subscribe(std::static_pointer_cast<IOQRewardedAdLifecycleListener>(_analyticsListener));
    // Both callbacks take the listener off again, so it serves one load only; the first also asks
    // for the show.
    _loadToShowListener = std::make_shared<RewardedAdLoadToShowListener>(
        [this] {
            _rewardedAdStateMachine->ProcessSignal(RewardedAdMachineSignal::Show);
            _rewardedAdEvents->Unsubscribe(_loadToShowListener);
        },
        [this] { _rewardedAdEvents->Unsubscribe(_loadToShowListener); });
    // Moved last, because the force-provider lambda above had to copy the pointer first.
    _oqAdLifecycleDelegate = std::move(lifecycleDelegate);
}

std::optional<RewardedAdMachineState> OQRewardedAdWrapper::CurrentState() const {
    return _rewardedAdStateMachine != nullptr ? _rewardedAdStateMachine->CurrentState() : std::nullopt;
}

void OQRewardedAdWrapper::OnSignalReceived(RewardedAdMachineSignal signal) {
    // Still null while the machine's constructor runs, since make_unique has not returned yet.
    if (_rewardedAdStateMachine != nullptr) {
        _rewardedAdStateMachine->ProcessSignal(signal);
    }
}

void OQRewardedAdWrapper::TriggerLoadWithExpectedProvider() {
    // The swap goes first because it can change the current provider, and the signal below depends
    // on which one that is.
    _context->TrySwapToDefaultProvider();
    _rewardedAdStateMachine->ProcessSignal(_context->IsOnFallbackProvider() ? RewardedAdMachineSignal::LoadFallback
                                                                            : RewardedAdMachineSignal::Load);
}

void OQRewardedAdWrapper::ResubscribeLoadToShowListener() {
    // Taking it off first keeps a single subscription when a second show arrives during the same
    // load.
    _rewardedAdEvents->Unsubscribe(_loadToShowListener);
    _rewardedAdEvents->Subscribe(_loadToShowListener);
}

void OQRewardedAdWrapper::LoadAd(std::shared_ptr<AdLocationConfig> adLocationConfig) {
    // A load ends the last show's subscription, even if the load itself is then turned down, so
    // that listener hears nothing of the new attempt.
    if (_currentShowListener != nullptr) {
        _rewardedAdEvents->Unsubscribe(_currentShowListener);
        _currentShowListener.reset();
    }
    _context->SetCurrentAdLocationConfig(std::move(adLocationConfig));
    // The question is about Load even though the signal finally sent may be LoadFallback.
    if (_rewardedAdStateMachine->CanReachNextState(RewardedAdMachineSignal::Load)) {
        TriggerLoadWithExpectedProvider();
        return;
    }
    bool loaded = CurrentState() == RewardedAdMachineState::Loaded;
    OQAdLogger::LogAd(OQAdLogType::Info, loaded ? "Ad already loaded" : "Invalid state", kTag);
}

void OQRewardedAdWrapper::ShowAd(std::shared_ptr<AdLocationConfig> adLocationConfig,
                                 std::shared_ptr<IOQRewardedAdLifecycleListener> listener) {
    _context->SetCurrentAdLocationConfig(std::move(adLocationConfig));
    // The earlier show's listener leaves before the new one joins, so it hears nothing of this
    // show.
    _rewardedAdEvents->Unsubscribe(_currentShowListener);
    _currentShowListener = listener;
    _rewardedAdEvents->Subscribe(listener);
    // An ad that is ready is shown at once; otherwise a load is started, or a running one awaited,
    // and the show follows it. From Idle, for example, the second branch runs, while a call during
    // Showing falls through to the refusal.
    if (_rewardedAdStateMachine->CanReachNextState(RewardedAdMachineSignal::Show)) {
        _rewardedAdStateMachine->ProcessSignal(RewardedAdMachineSignal::Show);
        return;
    }
    if (_rewardedAdStateMachine->CanReachNextState(RewardedAdMachineSignal::Load)) {
        ResubscribeLoadToShowListener();
        TriggerLoadWithExpectedProvider();
        return;
    }
    RewardedAdMachineState state = CurrentState().value_or(RewardedAdMachineState::Idle);
    if (state == RewardedAdMachineState::Loading || state == RewardedAdMachineState::LoadingFallback) {
        ResubscribeLoadToShowListener();
        // The load began before this call, so the listener is told of it directly, inside the
        // call.
        if (listener != nullptr) {
            listener->OnAdLoading(this, _context->ConvertToRawAdData());
        }
        return;
    }
    RefuseShow(listener);
}

// A show while an ad is showing is refused; the listener still gets its one answer, a
// showing error on the main thread, instead of being dropped without a word.
void OQRewardedAdWrapper::RefuseShow(const std::shared_ptr<IOQRewardedAdLifecycleListener>& listener) {
    // Taken off before it is answered, so that it hears nothing of the show in progress.
    _rewardedAdEvents->Unsubscribe(listener);
    std::string state = foundation::EnumNameTable<RewardedAdMachineState>::Text(CurrentState().value_or(RewardedAdMachineState::Idle));
    AnswerRefusedShow(listener, this, _context->ConvertToRawAdData(), state, kTag);
}

void OQRewardedAdWrapper::ForceFailShowAd(std::shared_ptr<AdLocationConfig> locationConfig,
                                          std::shared_ptr<IOQRewardedAdLifecycleListener> listener) {
    _context->SetCurrentAdLocationConfig(std::move(locationConfig));
    // Goes first, so the data built below reflects what the Idle entry left in the context, such
    // as the reset opportunity id. The listener is never subscribed here; the direct call is its
    // whole answer.
    _rewardedAdStateMachine->ProcessSignal(RewardedAdMachineSignal::ForceIdle);
    if (listener != nullptr) {
        listener->OnAdShowingError(this, _context->ConvertToRawAdData());
    }
}

// Asks for Idle and makes no load request itself.
void OQRewardedAdWrapper::ForceReloadAd() { _rewardedAdStateMachine->ProcessSignal(RewardedAdMachineSignal::ForceIdle); }

std::string OQRewardedAdWrapper::CurrentAdProvider() {
    // In Idle the delegate's choice may not have been swapped in yet, so its name is given if the
    // context knows that provider. An unknown name, or no forcing, falls back to the provider now
    // in use.
    if (CurrentState() == RewardedAdMachineState::Idle && _oqAdLifecycleDelegate != nullptr) {
        auto [force, name] = _oqAdLifecycleDelegate->ForceProvider();
        if (force && (_context->IsADefaultProvider(name) || _context->IsFallbackProvider(name))) {
            return name;
        }
    }
    return _context->AdProvider().Name();
}

}  // namespace ads
