#include "account/device/OstrelDeviceInfoExtractorEditor.h"

#include <ctime>  // tzset, timezone: the standard offset, summer time left out

#include "engine/core/Application.h"

namespace account {

OstrelDeviceInfo OstrelDeviceInfoExtractorEditor::Extract() {
    OstrelDeviceInfo info;
    info.platform = GetPlatform();
    info.system = GetSystem();
    info.systemVersion = GetSystemVersion();
    info.appVersion = engine::Application::Version();
    info.pushToken = "pushToken";
    info.timezone = GetTimeZone();
    info.language = GetLanguage();
    info.country = GetCountry();
    return info;
}

std::string OstrelDeviceInfoExtractorEditor::GetTimeZone() const {
    tzset();
    // `timezone` counts seconds west of UTC.
    return std::to_string(-::timezone / 3600);
}

}  // namespace account
