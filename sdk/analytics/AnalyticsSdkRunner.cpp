/*
 * Turns engine frames into the ticks that Firebase's pending dependency answer waits for.
 */
#include "sdk/analytics/AnalyticsSdkRunner.h"

#include "sdk/analytics/AnalyticsSdk.h"

namespace sdk {

void AnalyticsSdkRunner::Update() { AnalyticsSdk::Tick(); }

}  // namespace sdk
