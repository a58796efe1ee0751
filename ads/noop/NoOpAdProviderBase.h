/*
 * Supplies the common body of providers that have no ad network behind them. A derived class adds
 * RequestAd and ShowAd, and reports its load failure through the one delegate it can reach.
 */
#pragma once
// The events every no-op provider offers and never raises (except the load failure), and
// its fixed name.

#include <string>

#include "ads/contracts/IAdProvider.h"
#include "ads/utils/Delegate.h"

namespace ads {

// Interface must declare each function overridden below with the same signature; otherwise
// override stops the build.
template <class Interface>
class NoOpAdProviderBase : public Interface {
public:
    const std::string& Name() const override { return _name; }
    IAdEvent<RawAdDataPtr>& OnAdImpression() override { return _onAdImpression; }
    IAdEvent<RawAdDataPtr>& OnAdLoadedEvent() override { return _onAdLoadedEvent; }
    IAdEvent<RawAdDataPtr>& OnAdFailedToLoadEvent() override { return _onAdFailedToLoadEvent; }
    IAdEvent<>& OnAdExpiredEvent() override { return _onAdExpiredEvent; }
    IAdEvent<RawAdDataPtr>& OnAdShownEvent() override { return _onAdShownEvent; }
    IAdEvent<RawAdDataPtr>& OnAdClickedEvent() override { return _onAdClickedEvent; }
    IAdEvent<RawAdDataPtr>& OnAdClosedEvent() override { return _onAdClosedEvent; }
    IAdEvent<RawAdDataPtr>& OnAdFailedToPlayEvent() override { return _onAdFailedToPlayEvent; }
    // False whatever the context, so a caller that checks first does not go on to ShowAd.
    bool HasAd(OQAdStateContext&) override { return false; }

protected:
    // Protected, unlike the other delegates, because RequestAd in the derived classes has to
    // invoke it.
    Delegate<RawAdDataPtr> _onAdFailedToLoadEvent;

private:
    std::string _name = "no_op";
    // Private, so derived classes cannot raise these; they exist to be returned by reference.
    Delegate<RawAdDataPtr> _onAdImpression;
    Delegate<RawAdDataPtr> _onAdLoadedEvent;
    Delegate<> _onAdExpiredEvent;
    Delegate<RawAdDataPtr> _onAdShownEvent;
    Delegate<RawAdDataPtr> _onAdClickedEvent;
    Delegate<RawAdDataPtr> _onAdClosedEvent;
    Delegate<RawAdDataPtr> _onAdFailedToPlayEvent;
};

}  // namespace ads
