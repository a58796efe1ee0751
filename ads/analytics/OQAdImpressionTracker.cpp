/*
 * Subscribes one handler to the impression event of each provider the context offers, and raises
 * the wrapper's event for those impressions whose ad unit is the configured one. Create is the way
 * in: Start binds shared_from_this, which needs a shared pointer that already owns the tracker.
 */
#include "ads/analytics/OQAdImpressionTracker.h"

namespace ads {

std::shared_ptr<OQAdImpressionTracker> OQAdImpressionTracker::Create(
    std::shared_ptr<OQAdStateContext> context, std::function<OQBaseAdEvents&()> baseAdEventReference) {
    auto tracker = std::make_shared<OQAdImpressionTracker>(std::move(context), std::move(baseAdEventReference));
    tracker->Start();
    return tracker;
}

void OQAdImpressionTracker::Start() {
    auto handler = Callback<RawAdDataPtr>::Bind(shared_from_this(), &OQAdImpressionTracker::OnImpressionTrackedEvent);
    _context->ApplyToAllProviders([&handler](IAdProvider& provider) { provider.OnAdImpression().Subscribe(handler); });
}

void OQAdImpressionTracker::OnImpressionTrackedEvent(RawAdDataPtr data) {
    const std::shared_ptr<AdConfig>& config = _context->Config();
    // Without a config the optional is empty and differs from any present unit id, so an
    // impression that names a unit is dropped.
    std::optional<std::string> configured =
        config != nullptr ? std::optional<std::string>(config->AdId()) : std::nullopt;
    if (data->Info().AdUnitId != configured) {
        return;
    }
    // Written before the event is raised, because the analytics listeners compare this id to drop
    // repeats.
    data->Context().OpportunityId = _context->OpportunityId();
    data->Context().AdLocationConfig = _context->CurrentAdLocationConfig();
    _baseAdEventReference().AdImpression.Invoke(this, data);
}

void OQAdImpressionTracker::Dispose() {
    // Bound anew from the same object and method as in Start, which is what lets Unsubscribe find
    // the earlier handler. Not callable from a destructor, where shared_from_this no longer works.
    auto handler = Callback<RawAdDataPtr>::Bind(shared_from_this(), &OQAdImpressionTracker::OnImpressionTrackedEvent);
    _context->ApplyToAllProviders([&handler](IAdProvider& provider) { provider.OnAdImpression().Unsubscribe(handler); });
}

}  // namespace ads
