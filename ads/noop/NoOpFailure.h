#pragma once
// The fixed load failure of the no-op providers.

#include "ads/data/RawAdData.h"
#include "ads/state/OQAdStateContext.h"

namespace ads {

inline RawAdDataPtr NoOpFailure(OQAdStateContext& context, const char* code) {
    RawAdDataPtr data = context.ConvertToRawAdData();
    data->Error().Message = "Trying to load ad with noop ad provider";
    data->Error().AdLoadFailureInfo = "Trying to load ad with noop ad provider";
    data->Error().Code = code;
    return data;
}

}  // namespace ads
