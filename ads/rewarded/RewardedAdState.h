#pragma once
// Base of the rewarded machine's states: entry and exit log lines, and the handlers a state
// attaches to the provider's events, bound to the state itself so that one unsubscribe finds
// the subscription whatever happened in between.

#include <memory>
#include <string>
#include <utility>

#include "ads/rewarded/RewardedAdStates.h"
#include "ads/state/RewardedAdStateContext.h"
#include "ads/utils/Callback.h"
#include "foundation/fsm/ClassyFiniteState.h"

namespace ads {

class RewardedAdState : public foundation::ClassyFiniteState<RewardedAdMachineState, RewardedAdMachineSignal>,
                        public std::enable_shared_from_this<RewardedAdState> {
public:
    void OnEnter() override;
    void OnExit() override;

protected:
    RewardedAdState(std::shared_ptr<RewardedAdStateContext> context, std::string className)
        : Context(std::move(context)), _className(std::move(className)) {}

    template <class D, class... A>
    Callback<A...> Handler(void (D::*method)(A...)) {
        return Callback<A...>::Bind(std::static_pointer_cast<D>(shared_from_this()), method);
    }

    // A fresh record of the context's state.
    RawAdDataPtr Data() { return Context->ConvertToRawAdData(); }
    OQRewardedAdEvents& Events() { return Context->GetAdEvents(); }
    void StampLocation(RawAdData& data) { data.Context().AdLocationConfig = Context->CurrentAdLocationConfig(); }
    void StampOpportunityId(RawAdData& data) { data.Context().OpportunityId = Context->OpportunityId(); }
    void Send(RewardedAdMachineSignal signal) { Context->SendSignal(signal); }

    const std::shared_ptr<RewardedAdStateContext> Context;

private:
    std::string _className;
};

}  // namespace ads
