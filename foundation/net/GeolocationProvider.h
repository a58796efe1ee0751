#pragma once
// The player's country by IP address, from the backend platform's "v1/geoip". Any answer but
// a success gives the default location (country "Unknown"); a request that cannot be sent, or
// a success whose body is not a location, fails the task.

#include <string>

#include "engine/tasks/Task.h"
#include "foundation/net/GeoLocation.h"
#include "foundation/net/HttpClient.h"

namespace foundation {

class GeolocationProvider {
public:
    static constexpr const char* FAIL_RESPONSE_COUNTRY = "Unknown";
    static constexpr int NUMBER_OF_RETRIES = 5;
    // The backend platform's API base address, ending in "/": the setting
    // "backend_platform.api_base_url".
    static std::string BASE_URL();

    GeolocationProvider();

    engine::Task<GeoLocation> GetGeolocation() const;

private:
    static engine::Task<GeoLocation> Lookup(HttpClient client, GeoLocation defaultLocation);

    GeoLocation _defaultLocation;
    HttpClient _httpClient;
};

}  // namespace foundation
