/*
 * Asks the backend where the player is and falls back to a fixed location. The base address is
 * read once, at construction, so a later change of the setting needs a new provider.
 */
#include "foundation/net/GeolocationProvider.h"

#include <optional>

#include "engine/core/Settings.h"

namespace foundation {

std::string GeolocationProvider::BASE_URL() {
    return engine::Settings::GetString("backend_platform.api_base_url");
}

GeolocationProvider::GeolocationProvider() : _defaultLocation("", FAIL_RESPONSE_COUNTRY, -1), _httpClient(BASE_URL()) {}

engine::Task<GeoLocation> GeolocationProvider::GetGeolocation() const {
    // Both members are copied into the task, which can therefore outlive the provider.
    return Lookup(_httpClient, _defaultLocation);
}

engine::Task<GeoLocation> GeolocationProvider::Lookup(HttpClient client, GeoLocation defaultLocation) {
    Request request(RequestMethod::GET, "v1/geoip");
    std::optional<SendResponse> response = co_await client.SendWithRetry(request, NUMBER_OF_RETRIES);
    if (!response || response->code != 200) {
        co_return defaultLocation;
    }
    co_return GeoLocation::FromJson(response->body);
}

}  // namespace foundation
