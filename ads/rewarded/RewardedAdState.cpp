/*
 * Logs entry and exit under the class name given at construction; overrides have to call these
 * versions to keep the log lines.
 */
#include "ads/rewarded/RewardedAdState.h"

#include "ads/utils/OQAdLogger.h"

namespace ads {

void RewardedAdState::OnEnter() { OQAdLogger::LogAd(OQAdLogType::Info, "State On Enter: " + _className, "Rewarded"); }

void RewardedAdState::OnExit() { OQAdLogger::LogAd(OQAdLogType::Info, "State On Exit: " + _className, "Rewarded"); }

}  // namespace ads
