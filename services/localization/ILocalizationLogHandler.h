#pragma once
// A receiver of the localization library's diagnostics. The library's logger hands every event
// to each registered handler in turn.

#include <cstdint>
#include <string>

#include "services/localization/LocalizationError.h"

namespace localization {

class ILocalizationLogHandler {
public:
    virtual ~ILocalizationLogHandler() = default;

    virtual void HandleLocalizationError(const LocalizationError& error) = 0;
    virtual void HandleLocalizationFailedRequest(RequestLocation location, std::int64_t responseCode,
                                                 bool isNetworkError, const std::string& errorMessage) = 0;
    virtual void HandleRetriesUsed(RequestLocation location, std::int32_t retryCount) = 0;
    virtual void HandleFallbackUsage() = 0;
    virtual void HandleCacheMiss() = 0;
    virtual void HandleCacheHit() = 0;
};

}  // namespace localization
