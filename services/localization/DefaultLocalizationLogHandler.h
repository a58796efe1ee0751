#pragma once
// The handler every program starts with: writes the "[Localization]" lines to the engine's log.

#include "services/localization/ILocalizationLogHandler.h"

namespace localization {

class DefaultLocalizationLogHandler final : public ILocalizationLogHandler {
public:
    static constexpr const char* LOCALIZATION_TAG = "[Localization]";
    // The same tag as the log's tag argument, which prints it in its brackets.
    static constexpr const char* LogTag = "Localization";

    void HandleLocalizationError(const LocalizationError& error) override;
    void HandleLocalizationFailedRequest(RequestLocation location, std::int64_t responseCode, bool isNetworkError,
                                         const std::string& errorMessage) override;
    void HandleRetriesUsed(RequestLocation location, std::int32_t retryCount) override;
    void HandleFallbackUsage() override;
    void HandleCacheMiss() override;
    void HandleCacheHit() override;
};

}  // namespace localization
