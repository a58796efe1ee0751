#pragma once
// The analytics part of the start-up, one call: installs the desktop stand-ins of the analytics
// SDKs when none are registered yet (tests install scripted ones first), starts crash-report
// forwarding and the Firebase dependency check, and initialises the analytics manager with the
// game's provider, which then delivers the held events to both loggers.

#include <memory>

#include "analytics/game/AnalyticsLoggerProvider.h"

namespace game {

// The desktop stand-ins of the analytics SDKs when none are registered yet, and crash-report
// forwarding: what the phone has before the game starts.
void InstallAnalyticsSdk();

std::shared_ptr<AnalyticsLoggerProvider> InstallAnalyticsLoggers();

}  // namespace game
