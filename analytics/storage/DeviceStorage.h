#pragma once
// The analytics device id and the new-install flag, kept across runs in the preferences.

#include <optional>

#include "analytics/storage/Guid.h"
#include "analytics/storage/StorageService.h"

namespace analytics {

class DeviceStorage {
public:
    void SetDeviceId(const Guid& deviceId);
    // Absent before one was stored, or when the stored text is not an identifier.
    std::optional<Guid> GetDeviceId() const;
    void SetIsNewInstall(bool isNewInstall);
    // False before the flag was ever written.
    bool IsNewInstall() const;

private:
    StorageService _storage;
};

}  // namespace analytics
