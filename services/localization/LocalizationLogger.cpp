/*
 * Passes each localization event to a shared list of handlers. The Log methods wrap their
 * arguments in a small call, and Deliver runs it on one handler after another. Registration edits
 * the same list without a lock.
 */
#include "services/localization/LocalizationLogger.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "services/localization/DefaultLocalizationLogHandler.h"

namespace localization {

std::vector<std::shared_ptr<ILocalizationLogHandler>>& LocalizationLogger::_listeners() {
    // A function-local static is built on first use, so the default handler is in place even when
    // another file's static initializer reports an event.
    static std::vector<std::shared_ptr<ILocalizationLogHandler>> listeners{
        std::make_shared<DefaultLocalizationLogHandler>()};
    return listeners;
}

template <class Call>
void LocalizationLogger::Deliver(const Call& call) {
    // A copy: a handler may register or unregister handlers while it is being called.
    std::vector<std::shared_ptr<ILocalizationLogHandler>> handlers = _listeners();
    // The copy shares ownership, so a handler unregistered during delivery stays alive and still
    // hears this event, while one registered meanwhile starts with the next event.
    for (const std::shared_ptr<ILocalizationLogHandler>& handler : handlers) {
        try {
            call(*handler);
        } catch (...) {
            // Goes straight to the engine's log: reporting it through LogLocalizationError would
            // call the throwing handler again and could recurse without end.
            engine::Log::Exception(std::current_exception(), {}, DefaultLocalizationLogHandler::LogTag);
        }
    }
}

void LocalizationLogger::LogLocalizationError(const LocalizationError& error) {
    // Capturing by reference works because Deliver makes its calls before it returns and keeps
    // nothing.
    Deliver([&](ILocalizationLogHandler& h) { h.HandleLocalizationError(error); });
}

void LocalizationLogger::LogFailedRequest(RequestLocation location, std::int64_t responseCode, bool isNetworkError,
                                          const std::string& errorMessage) {
    Deliver([&](ILocalizationLogHandler& h) {
        h.HandleLocalizationFailedRequest(location, responseCode, isNetworkError, errorMessage);
    });
}

void LocalizationLogger::LogRetriesUsedByRequest(RequestLocation location, std::int32_t retryCount) {
    Deliver([&](ILocalizationLogHandler& h) { h.HandleRetriesUsed(location, retryCount); });
}

void LocalizationLogger::LogRemoteFallbackUsage() {
    Deliver([](ILocalizationLogHandler& h) { h.HandleFallbackUsage(); });
}

void LocalizationLogger::LogCacheHit() {
    Deliver([](ILocalizationLogHandler& h) { h.HandleCacheHit(); });
}

void LocalizationLogger::LogCacheMiss() {
    Deliver([](ILocalizationLogHandler& h) { h.HandleCacheMiss(); });
}

void LocalizationLogger::RegisterListener(std::shared_ptr<ILocalizationLogHandler> handler) {
    // Null is refused at the door because Deliver dereferences each entry without a check.
    if (handler == nullptr) {
        engine::Log::Warning("RegisterListener without a handler: ignored", DefaultLocalizationLogHandler::LogTag);
        return;
    }
    _listeners().push_back(std::move(handler));
}

void LocalizationLogger::UnregisterListener(const std::shared_ptr<ILocalizationLogHandler>& handler) {
    auto& listeners = _listeners();
    // Handlers are matched by pointer, not by content, and one that is not in the list is ignored.
    auto it = std::find(listeners.begin(), listeners.end(), handler);
    if (it != listeners.end()) {
        listeners.erase(it);
    }
}

}  // namespace localization
