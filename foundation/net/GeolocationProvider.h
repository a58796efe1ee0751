#pragma once
// The player's country by IP address, from the backend platform's "v1/geoip". Any answer but
// a success gives the default location (country "Unknown"). A success
// whose body is wrongly shaped (not a JSON object, a field of the wrong type, a city out of
// range) does not give the default: it fails the task with std::invalid_argument, as does a
// request that cannot be sent, and the caller decides.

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
