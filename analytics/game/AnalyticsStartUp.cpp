#include "analytics/game/AnalyticsStartUp.h"

#include "analytics/AnalyticsManager.h"
#include "analytics/game/CrashReportManager.h"
#include "analytics/game/FirebaseManager.h"
#include "engine/bridge/NativeBridge.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace game {

void InstallAnalyticsSdk() {
    if (!engine::NativeBridge::HasJavaClass(FirebaseManager::JavaClassName)) {
        sdk::AnalyticsSdk::Install(sdk::AnalyticsSdkOptions::Desktop());
    }
    CrashReportManager::Install();
}

std::shared_ptr<AnalyticsLoggerProvider> InstallAnalyticsLoggers() {
    InstallAnalyticsSdk();
    FirebaseManager::Instance().Initialize().Forget();
    auto provider = std::make_shared<AnalyticsLoggerProvider>();
    analytics::AnalyticsManager::Instance().Init(provider, provider, provider, provider).Forget();
    return provider;
}

}  // namespace game
