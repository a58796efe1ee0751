/*
 * Turns load and show calls into machine signals and answers the ones the machine cannot take. The
 * constructor wires the parts in order: events, context, tracker, machine, then listeners. Signals
 * from the states come back through the context to OnSignalReceived, and the events they raise go
 * to the host's listener, the analytics listener and the listener of the current show. LoadAd and
 * ShowAd first store the location, then ask the machine whether the signal is allowed.
 */
#include "ads/interstitial/OQInterstitialAdWrapper.h"

#include "ads/utils/AdsMainThreadDispatcher.h"
#include "ads/utils/RefusedShow.h"
#include "ads/utils/OQAdLogger.h"
#include "foundation/utils/EnumNameTable.h"

namespace ads {

OQInterstitialAdWrapper::OQInterstitialAdWrapper(std::shared_ptr<AdConfig> config,
                                                 std::shared_ptr<IOQInterstitialAdLifecycleListener> listener,
                                                 std::shared_ptr<IAdsAnalyticsProvider> adsAnalyticsProvider,
                                                 std::shared_ptr<IInterstitialAdProvider> interstitialAdProvider) {
    // Made here, on the main thread, before any provider can report from another thread.
    AdsMainThreadDispatcher::Instance();
    // The provider's name must be read here, since the pointer is moved into the context below.
    _analyticsListener =
        std::make_shared<InterstitialAdAnalyticsListener>(std::move(adsAnalyticsProvider), interstitialAdProvider->Name());
    _interstitialAdEvents = std::make_shared<OQInterstitialAdEvents>();
    // The lambdas hold this shared pointer and not the wrapper, so the events live as long as
    // whoever may ask for them.
    std::shared_ptr<OQInterstitialAdEvents> events = _interstitialAdEvents;
    _context = std::make_shared<InterstitialAdStateContext>(
        std::move(config), [events]() -> OQInterstitialAdEvents& { return *events; },
        [this](InterstitialAdMachineSignal signal) { OnSignalReceived(signal); }, std::move(interstitialAdProvider));
    _oqAdImpressionTracker = OQAdImpressionTracker::Create(_context, [events]() -> OQBaseAdEvents& { return *events; });
    // The Idle entry runs now; what it raises reaches nobody and a signal it sends is dropped.
    _stateMachine = std::make_unique<InterstitialAdStateMachine>(InterstitialAdMachineState::Idle, _context);
    _interstitialAdEvents->Subscribe(listener);
    _interstitialAdEvents->Subscribe(_analyticsListener);
}

std::optional<InterstitialAdMachineState> OQInterstitialAdWrapper::CurrentState() const {
    return _stateMachine != nullptr ? _stateMachine->CurrentState() : std::nullopt;
}

void OQInterstitialAdWrapper::OnSignalReceived(InterstitialAdMachineSignal signal) {
    // Null while the machine is still being constructed, because the pointer is set only after its
    // first state has been entered.
    if (_stateMachine != nullptr) {
        _stateMachine->ProcessSignal(signal);
    }
}

void OQInterstitialAdWrapper::LoadAd(std::shared_ptr<AdLocationConfig> adLocationConfig) {
    // The last show's listener stops here, so it does not hear the events of the new load.
    if (_currentShowListener != nullptr) {
        _interstitialAdEvents->Unsubscribe(_currentShowListener);
        _currentShowListener.reset();
    }
    // Stored even when the load is then refused, so later event data carries the newest location.
    _context->SetCurrentAdLocationConfig(std::move(adLocationConfig));
    if (_stateMachine->CanReachNextState(InterstitialAdMachineSignal::Load)) {
        _stateMachine->ProcessSignal(InterstitialAdMachineSignal::Load);
        return;
    }
    // Only the log text depends on this; in both cases the state stays as it is and no event is
    // raised.
    bool loaded = CurrentState() == InterstitialAdMachineState::Loaded;
    OQAdLogger::LogAd(OQAdLogType::Info, loaded ? "Ad already loaded" : "Invalid state", "");
}

void OQInterstitialAdWrapper::ShowAd(std::shared_ptr<AdLocationConfig> adLocationConfig,
                                     std::shared_ptr<IOQInterstitialAdLifecycleListener> listener) {
    _context->SetCurrentAdLocationConfig(std::move(adLocationConfig));
    // The previous listener goes first, so that one show's events do not reach the listener of
    // another.
    _interstitialAdEvents->Unsubscribe(_currentShowListener);
    _currentShowListener = listener;
    // Subscribed before the signal, because Showing raises AdWillAppear during its entry.
    _interstitialAdEvents->Subscribe(listener);
    if (_stateMachine->CanReachNextState(InterstitialAdMachineSignal::Show)) {
        _stateMachine->ProcessSignal(InterstitialAdMachineSignal::Show);
        return;
    }
    if (CurrentState() == InterstitialAdMachineState::LoadingFailedDowntime) {
        RawAdDataPtr data = _context->ConvertToRawAdData();
        data->Error().Message = "Ad load is on downtime, please wait before calling it again";
        // Goes to all subscribers, so the host's listener hears this load error as well as the
        // show's own.
        _interstitialAdEvents->AdFailedToLoad.Invoke(this, data);
        return;
    }
    RefuseShow(listener);
}

// A show from Idle, Loading or Showing is refused; the listener still gets its one answer, a
// showing error on the main thread, instead of being dropped without a word.
void OQInterstitialAdWrapper::RefuseShow(const std::shared_ptr<IOQInterstitialAdLifecycleListener>& listener) {
    // The answer is given to this listener directly, and without this line it would go on hearing
    // events of a show it was refused.
    _interstitialAdEvents->Unsubscribe(listener);
    // Idle is only a fallback for the text when there is no current state.
    std::string state = foundation::EnumNameTable<InterstitialAdMachineState>::Text(CurrentState().value_or(InterstitialAdMachineState::Idle));
    AnswerRefusedShow(listener, this, _context->ConvertToRawAdData(), state, "");
}

}  // namespace ads
