/*
 * Maps the SDK's records onto the parts of a RawAdData. The ConvertToRawAdData overloads, one per
 * event signature, all end in the four-argument CreateRawAdData, which fills only the parts whose
 * record is present. Each call allocates a new object, so subscribers do not share one.
 */
#include "ads/ironsource/IronSourceDataConverter.h"

#include <memory>
#include <string>

namespace ads {

namespace {

// The auction id goes into AdUnitId and the ad unit into AdFormat: auction "auction-7" with unit
// "rewarded_video" gives AdUnitId "auction-7" and AdFormat "rewarded_video".
void FillInfo(RawAdInfo& info, const IronSourceAdInfo& from) {
    info.AdUnitId = from.auctionId;
    info.AdFormat = from.adUnit;
    info.NetworkName = from.adNetwork;
    info.NetworkPlacement = from.instanceName;
    info.CreativeId = "";
    // Missing revenue becomes 0.0, so a reader can't tell it from a real zero.
    info.Revenue = from.revenue.value_or(0.0);
    info.RevenuePrecision = from.precision;
    // A fixed -1, not a measured time; the empty CreativeId is likewise a constant.
    info.LatencyMillis = -1;
}

}  // namespace

RawAdDataPtr IronSourceDataConverter::CreateRawAdData(const std::optional<IronSourceAdInfo>& adInfo,
                                                      const std::optional<IronSourcePlacement>& placement,
                                                      const std::optional<IronSourceError>& error,
                                                      const std::optional<IronSourceImpressionData>& impressionData) {
    auto data = std::make_shared<RawAdData>();
    if (adInfo) {
        FillInfo(data->Info(), *adInfo);
    }
    if (placement) {
        // Only the name is taken; the placement's reward is left out.
        data->Info().Placement = placement->placementName;
    }
    if (error) {
        data->Error().Code = std::to_string(error->code);
        data->Error().Message = error->description;
        data->Error().AdLoadFailureInfo = "";
        data->Error().LatencyMillis = -1;
    }
    // Runs last, so with both records given the impression's values would replace those of adInfo,
    // while Placement stays.
    if (impressionData) {
        FillInfo(data->Info(), *impressionData);
    }
    return data;
}

RawAdDataPtr IronSourceDataConverter::ConvertToRawAdData(IronSourceAdInfo adInfo) {
    return CreateRawAdData(adInfo, std::nullopt, std::nullopt, std::nullopt);
}

RawAdDataPtr IronSourceDataConverter::ConvertToRawAdData(IronSourceImpressionData impressionData) {
    return CreateRawAdData(impressionData);
}

RawAdDataPtr IronSourceDataConverter::CreateRawAdData(const IronSourceImpressionData& impressionData) {
    return CreateRawAdData(std::nullopt, std::nullopt, std::nullopt, impressionData);
}

RawAdDataPtr IronSourceDataConverter::ConvertToRawAdData(IronSourceError error) {
    return CreateRawAdData(std::nullopt, std::nullopt, error, std::nullopt);
}

// Error first, as in the show-failed events: the mediators select this overload by its exact
// parameter order.
RawAdDataPtr IronSourceDataConverter::ConvertToRawAdData(IronSourceError error, IronSourceAdInfo adInfo) {
    return CreateRawAdData(adInfo, std::nullopt, error, std::nullopt);
}

RawAdDataPtr IronSourceDataConverter::ConvertToRawAdData(IronSourcePlacement placement, IronSourceAdInfo adInfo) {
    return CreateRawAdData(adInfo, placement, std::nullopt, std::nullopt);
}

}  // namespace ads
