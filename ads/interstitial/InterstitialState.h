/*
 * Gives the states one way out to the rest of the format: through the shared context they reach
 * the provider, raise events and send signals. A derived state calls the base OnEnter and OnExit
 * first, then does its own work.
 */
#pragma once
// Base of the interstitial machine's states: entry and exit log lines and provider handlers
// bound to the state itself.

#include <memory>
#include <string>
#include <utility>

#include "ads/interstitial/InterstitialAdStates.h"
#include "ads/state/InterstitialAdStateContext.h"
#include "ads/utils/Callback.h"
#include "ads/utils/OQAdLogger.h"
#include "foundation/fsm/ClassyFiniteState.h"

namespace ads {

// Handler uses shared_from_this, so a state must be owned by a shared_ptr, as BuildStates makes
// it, and Handler cannot be called from a constructor.
class InterstitialState : public foundation::ClassyFiniteState<InterstitialAdMachineState, InterstitialAdMachineSignal>,
                          public std::enable_shared_from_this<InterstitialState> {
public:
    void OnEnter() override { OQAdLogger::LogAd(OQAdLogType::Info, "State On Enter: " + _className, "Interstitial"); }
    void OnExit() override { OQAdLogger::LogAd(OQAdLogType::Info, "State On Exit: " + _className, "Interstitial"); }

protected:
    InterstitialState(std::shared_ptr<InterstitialAdStateContext> context, std::string className)
        : Context(std::move(context)), _className(std::move(className)) {}

    template <class D, class... A>
    Callback<A...> Handler(void (D::*method)(A...)) {
        // Subscribe and Unsubscribe each get a newly built Callback, so two built from the same
        // object and method must compare equal. The cast is unchecked: D has to be the object's
        // real class or a base of it.
        return Callback<A...>::Bind(std::static_pointer_cast<D>(shared_from_this()), method);
    }

    RawAdDataPtr Data() { return Context->ConvertToRawAdData(); }
    OQInterstitialAdEvents& Events() { return Context->GetAdEvents(); }
    void StampLocation(RawAdData& data) { data.Context().AdLocationConfig = Context->CurrentAdLocationConfig(); }
    void StampOpportunityId(RawAdData& data) { data.Context().OpportunityId = Context->OpportunityId(); }
    // The transition, this state's OnExit included, may run before this returns, so make it the
    // last act of a method.
    void Send(InterstitialAdMachineSignal signal) { Context->SendSignal(signal); }

    const std::shared_ptr<InterstitialAdStateContext> Context;

private:
    std::string _className;
};

}  // namespace ads
