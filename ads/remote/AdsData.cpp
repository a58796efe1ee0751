/*
 * Reads the stored type text as an AdType at each call.
 */
#include "ads/remote/AdsData.h"

#include "foundation/utils/StringUtils.h"

namespace ads {

AdType AdsData::Type() const { return foundation::StringUtils::ParseEnum<AdType>(type); }

}  // namespace ads
