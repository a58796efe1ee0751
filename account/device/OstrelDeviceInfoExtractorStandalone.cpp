/*
 * Builds the desktop device record from the engine's platform, system and language data and the C
 * library's time zone.
 */
#include "account/device/OstrelDeviceInfoExtractorStandalone.h"

#include <ctime>  // tzset, tzname

#include "account/device/LanguageHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Platform.h"

namespace account {

OstrelDeviceInfo OstrelDeviceInfoExtractorStandalone::Extract() {
    OstrelDeviceInfo info;
    info.platform = GetPlatform();
    info.system = GetSystem();
    info.systemVersion = GetSystemVersion();
    info.appVersion = engine::Application::Version();
    info.timezone = GetTimeZone();
    info.language = GetLanguage();
    info.country = GetCountry();
    return info;
}

// Gives an upper-case code such as "PT", unlike the editor's fixed "en".
std::string OstrelDeviceInfoExtractorStandalone::GetLanguage() {
    return LanguageHelper::Get2LetterIsoCodeFromSystemLanguage();
}

std::string OstrelDeviceInfoExtractorStandalone::GetSystem() const {
    return engine::RuntimePlatformName(engine::Application::Platform());
}

std::string OstrelDeviceInfoExtractorStandalone::GetSystemVersion() const {
    return engine::SystemInfo::OperatingSystem();
}

std::string OstrelDeviceInfoExtractorStandalone::GetTimeZone() const {
    // Fills tzname from the current time zone setting, so it has to run before the read below.
    tzset();
    // A std::string must not be built from a null pointer, hence the empty text instead.
    return tzname[0] != nullptr ? std::string(tzname[0]) : std::string();
}

}  // namespace account
