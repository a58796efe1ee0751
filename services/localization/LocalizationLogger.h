#pragma once
// The localization library's one way to report: every operation builds one event and hands it
// to each registered handler in order. A handler that throws is logged and skipped, so a
// report never fails its caller. The list starts with the default handler. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/localization/ILocalizationLogHandler.h"

namespace localization {

class LocalizationLogger {
public:
    static void LogLocalizationError(const LocalizationError& error);
    static void LogFailedRequest(RequestLocation location, std::int64_t responseCode, bool isNetworkError,
                                 const std::string& errorMessage);
    static void LogRetriesUsedByRequest(RequestLocation location, std::int32_t retryCount);
    static void LogRemoteFallbackUsage();
    static void LogCacheHit();
    static void LogCacheMiss();

    // The same handler may be added twice; removal takes out its first occurrence.
    static void RegisterListener(std::shared_ptr<ILocalizationLogHandler> handler);
    static void UnregisterListener(const std::shared_ptr<ILocalizationLogHandler>& handler);

private:
    template <class Call>
    static void Deliver(const Call& call);

    static std::vector<std::shared_ptr<ILocalizationLogHandler>>& _listeners();
};

}  // namespace localization
