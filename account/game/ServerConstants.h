#pragma once
// Where the game backend is and the paths of its endpoints. The origin and the time-out are
// settings: "game_backend.base_url" (no trailing slash) and "game_backend.timeout_seconds".

#include <string>

namespace game {

class ServerConstants {
public:
    static constexpr const char* API_VERSION = "v1";
    static constexpr const char* PROFILE_ENDPOINT = "/v1/profiles";
    static constexpr const char* REWARD_ENDPOINT = "/v1/rewards/high-score/DEFAULT";
    static constexpr double kDefaultTimeoutSeconds = 10.0;

    // The backend's origin, a trailing slash dropped.
    static std::string SERVER_HOST();
    // Every backend request ends within this many seconds; a value not above 0 is the default.
    static double TimeoutSeconds();
};

}  // namespace game
