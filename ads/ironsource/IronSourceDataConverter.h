#pragma once
// Turns the mediation SDK's records into a fresh RawAdData. The reward and context parts
// keep their empty defaults: the context's placement type reads Interstitial until a
// listener stamps it.

#include <optional>

#include "ads/data/RawAdData.h"
#include "ads/ironsource/IronSourceRecords.h"

namespace ads {

class IronSourceDataConverter {
public:
    static RawAdDataPtr ConvertToRawAdData(IronSourceAdInfo adInfo);
    static RawAdDataPtr ConvertToRawAdData(IronSourceImpressionData impressionData);
    static RawAdDataPtr ConvertToRawAdData(IronSourceError error);
    static RawAdDataPtr ConvertToRawAdData(IronSourceError error, IronSourceAdInfo adInfo);
    static RawAdDataPtr ConvertToRawAdData(IronSourcePlacement placement, IronSourceAdInfo adInfo);
    static RawAdDataPtr CreateRawAdData(const IronSourceImpressionData& impressionData);
    static RawAdDataPtr CreateRawAdData(const std::optional<IronSourceAdInfo>& adInfo,
                                        const std::optional<IronSourcePlacement>& placement,
                                        const std::optional<IronSourceError>& error,
                                        const std::optional<IronSourceImpressionData>& impressionData);
};

}  // namespace ads
