#pragma once
// The analytics texts kept in the engine's preferences. Keys the storages use:
// StorageAnalyticsKey. Writes are saved on the engine's own schedule.

#include <string>
#include <string_view>

namespace analytics {

struct StorageAnalyticsKey {
    static constexpr const char* DeviceId = "OSTX_ANALYTICS_DEVICE_ID";
    static constexpr const char* IsNewInstall = "OSTX_ANALYTICS_IS_NEW_INSTALL";
    static constexpr const char* Session = "OSTX_ANALYTICS_SESSION";
    static constexpr const char* Checkpoint = "OSTX_ANALYTICS_CHECKPOINT";
};

class StorageService {
public:
    // "" when the key was never written.
    std::string Get(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);
};

}  // namespace analytics
