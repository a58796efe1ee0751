/*
 * Chooses the device record source for the running platform and lays the country by address over
 * that source's own country. Only GetCountry looks at the override.
 */
#include "account/device/DeviceInfoManager.h"

#include <algorithm>
#include <cctype>

#include "account/device/OstrelDeviceInfoExtractorEditor.h"
#include "account/device/OstrelDeviceInfoExtractorPluginAndroid.h"
#include "account/device/OstrelDeviceInfoExtractorStandalone.h"
#include "engine/core/Application.h"

namespace account {

DeviceInfoManager::DeviceInfoManager()
    : _deviceInfoExtractor(OstrelDeviceInfoExtractorFactory::CreateOstrelDeviceInfoExtractor()) {}

DeviceInfoManager::DeviceInfoManager(std::unique_ptr<IOstrelDeviceInfoExtractor> extractor)
    : _deviceInfoExtractor(std::move(extractor)) {}

std::string DeviceInfoManager::GetCountry() {
    // Tests whether a country was set, not whether it has text: a stored "" still wins over the
    // extractor.
    return _countryByIp ? *_countryByIp : _deviceInfoExtractor->GetCountry();
}

void DeviceInfoManager::SetCountryByIp(std::optional<std::string> country) {
    if (country) {
        // Works on the method's own copy, so "pt" becomes "PT". The unsigned char parameter
        // matters because toupper is undefined for negative values.
        std::transform(country->begin(), country->end(), country->begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    _countryByIp = std::move(country);
}

std::unique_ptr<IOstrelDeviceInfoExtractor> OstrelDeviceInfoExtractorFactory::CreateOstrelDeviceInfoExtractor() {
    switch (engine::Application::Platform()) {
        case engine::RuntimePlatform::Android:
            return std::make_unique<OstrelDeviceInfoExtractorPluginAndroid>();
        case engine::RuntimePlatform::LinuxEditor:
            return std::make_unique<OstrelDeviceInfoExtractorEditor>();
        // Listed by name instead of under a default, so compilers can warn when a platform is
        // added. Both get the standalone extractor below.
        case engine::RuntimePlatform::IPhonePlayer:
        case engine::RuntimePlatform::LinuxPlayer:
            break;
    }
    return std::make_unique<OstrelDeviceInfoExtractorStandalone>();
}

}  // namespace account
