/*
 * Keeps the device id and the install flag as preference texts, the flag written as "True" or
 * "False".
 */
#include "analytics/storage/DeviceStorage.h"

#include <strings.h>

namespace analytics {

void DeviceStorage::SetDeviceId(const Guid& deviceId) {
    _storage.Set(StorageAnalyticsKey::DeviceId, deviceId.Text());
}

std::optional<Guid> DeviceStorage::GetDeviceId() const {
    return Guid::Parse(_storage.Get(StorageAnalyticsKey::DeviceId));
}

void DeviceStorage::SetIsNewInstall(bool isNewInstall) {
    _storage.Set(StorageAnalyticsKey::IsNewInstall, isNewInstall ? "True" : "False");
}

bool DeviceStorage::IsNewInstall() const {
    // Case is ignored, so "TRUE" counts too, and any other text, "" included, reads as false.
    return strcasecmp(_storage.Get(StorageAnalyticsKey::IsNewInstall).c_str(), "True") == 0;
}

}  // namespace analytics
