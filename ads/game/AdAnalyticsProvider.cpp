/*
 * Turns ad records into analytics events and sends them. The plain lifecycle steps go through
 * Send, which picks the event class by template argument and fills it from ParametersOf; errors
 * take their own path because they carry other fields. A null record sends nothing on either path.
 */
#include "ads/game/AdAnalyticsProvider.h"

#include <memory>

#include "ads/game/AdErrorEvent.h"
#include "analytics/events/AdEvents.h"
#include "foundation/utils/EnumNameTable.h"

namespace game {

namespace {

// Takes a reference, so the caller must have ruled out null first. The arguments are positional
// and must keep the order of the AdParameters constructor.
analytics::AdParameters ParametersOf(const ads::RawAdData& data) {
    const ads::RawAdContext& context = data.Context();
    const ads::RawAdInfo& info = data.Info();
    return analytics::AdParameters(foundation::EnumNameTable<ads::AdConfig::AdPlacementType>::Text(context.AdPlacementType),
                                   context.Location(), context.OpportunityId, context.ProviderName, info.NetworkName,
                                   info.Revenue, info.RevenuePrecision, info.LatencyMillis, info.CreativeId);
}

// Event must be constructible from AdParameters and have a Send method.
template <class Event>
void Send(const ads::RawAdDataPtr& data) {
    if (data == nullptr) {
        return;
    }
    std::make_shared<Event>(ParametersOf(*data))->Send();
}

}  // namespace

void AdAnalyticsProvider::LogAdRequest(ads::RawAdDataPtr rawAdData) { Send<analytics::AdRequestEvent>(rawAdData); }

void AdAnalyticsProvider::LogAdCacheCompleted(ads::RawAdDataPtr rawAdData) {
    Send<analytics::AdCacheCompletedEvent>(rawAdData);
}

void AdAnalyticsProvider::LogAdImpressionThreadUnsafe(ads::RawAdDataPtr rawAdData) {
    Send<analytics::AdImpressionEvent>(rawAdData);
}

void AdAnalyticsProvider::LogAdClicked(ads::RawAdDataPtr rawAdData) { Send<analytics::AdClickedEvent>(rawAdData); }

void AdAnalyticsProvider::LogAdClosed(ads::RawAdDataPtr rawAdData) { Send<analytics::AdClosedEvent>(rawAdData); }

// Builds the event from the record's context, error and info parts. The type is AdError whichever
// step failed, so Load and Show are not told apart here.
void AdAnalyticsProvider::LogAdError(ads::RawAdDataPtr rawAdData) {
    if (rawAdData == nullptr) {
        return;
    }
    const ads::RawAdData& data = *rawAdData;
    std::make_shared<AdErrorEvent>(data.Context().Location(), AdErrorType::AdError, data.Context().Retries,
                                   data.Error().Code, data.Error().Message, data.Error().LatencyMillis,
                                   data.Info().CreativeId)
        ->Send();
}

}  // namespace game
