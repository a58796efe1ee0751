/*
 * Reads the backend's origin and time-out from the settings at each call, so nothing is cached
 * between two requests.
 */
#include "account/game/ServerConstants.h"

#include "engine/core/Settings.h"

namespace game {

std::string ServerConstants::SERVER_HOST() {
    std::string host = engine::Settings::GetString("game_backend.base_url");
    // Drops repeated slashes too, since endpoints bring their own leading one.
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    return host;
}

double ServerConstants::TimeoutSeconds() {
    double seconds = engine::Settings::GetDouble("game_backend.timeout_seconds", kDefaultTimeoutSeconds);
    return seconds > 0.0 ? seconds : kDefaultTimeoutSeconds;
}

}  // namespace game
