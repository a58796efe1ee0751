/*
 * Builds the device record from raw values, bringing its texts to lower case so that differences
 * in letter case do not reach the analytics data. The connection type is read while the record is
 * built and turned into a fixed word.
 */
#include "analytics/AnalyticsPlatformInfo.h"

#include "analytics/InvariantText.h"
#include "foundation/net/ConnectivityUtils.h"
#include "foundation/utils/EnumNameTable.h"

namespace analytics {
namespace {

// The unavailable case leaves the switch and shares the final return with any value outside the
// listed ones, so every input yields a word.
std::string ConnectionName(foundation::ConnectivityUtils::ConnectionType type) {
    using Type = foundation::ConnectivityUtils::ConnectionType;
    switch (type) {
        case Type::Wifi:
            return "wifi";
        case Type::Cellular:
            return "cellular";
        case Type::Offline:
            return "offline";
        case Type::Unavailable:
            break;
    }
    return "unavailable";
}

}  // namespace

// The device type goes through the enum's name table before it is lower-cased. The connection
// words are already in lower case and are stored as they are.
AnalyticsPlatformInfo::AnalyticsPlatformInfo(foundation::DeviceInfoUtils::DeviceTypeEnum deviceType,
                                             const std::string& deviceId, const std::string& timeZone,
                                             const std::string& manufacturer, const std::string& systemLocale,
                                             const std::string& platform, const std::string& systemOs,
                                             const std::string& systemOsVersion)
    : _deviceType(InvariantText::ToLower(
          foundation::EnumNameTable<foundation::DeviceInfoUtils::DeviceTypeEnum>::Text(deviceType))),
      _deviceId(InvariantText::ToLower(deviceId)),
      _timeZone(InvariantText::ToLower(timeZone)),
      _manufacturer(InvariantText::ToLower(manufacturer)),
      _systemLocale(InvariantText::ToLower(systemLocale)),
      _platform(InvariantText::ToLower(platform)),
      _systemOsName(InvariantText::ToLower(systemOs)),
      _systemOsVersion(InvariantText::ToLower(systemOsVersion)),
      _internetStatus(ConnectionName(foundation::ConnectivityUtils::GetConnectivityStatus())) {}

}  // namespace analytics
