/*
 * Turns each localization event into one line of the engine's log, as an error for failures and as
 * information for the rest.
 */
#include "services/localization/DefaultLocalizationLogHandler.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "foundation/utils/EnumNameTable.h"

namespace localization {
namespace {

std::string LocationName(RequestLocation location) {
    return foundation::EnumNameTable<RequestLocation>::Text(location);
}

}  // namespace

void DefaultLocalizationLogHandler::HandleLocalizationError(const LocalizationError& error) {
    // The exception alone is described: the error's Type and ErrorMessage are left out, and the
    // line carries no library tag.
    engine::Log::Error(engine::DescribeException(error.Exception));
}

void DefaultLocalizationLogHandler::HandleLocalizationFailedRequest(RequestLocation location, std::int64_t responseCode,
                                                                    bool /*isNetworkError*/,
                                                                    const std::string& errorMessage) {
    // The tag is built into the text here so that the request label follows it directly, as in
    // "[Localization][Request - CacheValidation] Failed with status code 404 and message: Not
    // Found".
    engine::Log::Error(std::string(LOCALIZATION_TAG) + "[Request - " + LocationName(location) +
                       "] Failed with status code " + std::to_string(responseCode) + " and message: " + errorMessage);
}

void DefaultLocalizationLogHandler::HandleRetriesUsed(RequestLocation location, std::int32_t retryCount) {
    engine::Log::Info(std::string(LOCALIZATION_TAG) + "[Request - " + LocationName(location) + "] Finished after " +
                      std::to_string(retryCount) + " retries.");
}

void DefaultLocalizationLogHandler::HandleFallbackUsage() {
    engine::Log::Info("Using fallback", LogTag);
}

void DefaultLocalizationLogHandler::HandleCacheMiss() {
    engine::Log::Info("Cache is not up to date and will be updated with the remote localization.", LogTag);
}

void DefaultLocalizationLogHandler::HandleCacheHit() {
    // The leading space becomes a second space after the printed tag, and the logger test compares
    // against exactly that line.
    engine::Log::Info(" Cache is up to date and will be used to build the localization map.", LogTag);
}

}  // namespace localization
