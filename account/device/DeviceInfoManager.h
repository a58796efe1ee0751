#pragma once
// The device record for each account request, from the platform's extractor, and the
// country the account service last derived from the caller's address.

#include <memory>
#include <optional>
#include <string>

#include "account/device/IOstrelDeviceInfoExtractor.h"

namespace account {

class DeviceInfoManager : public IOstrelDeviceInfoExtractor {
public:
    // The extractor of the platform the program plays as.
    DeviceInfoManager();
    explicit DeviceInfoManager(std::unique_ptr<IOstrelDeviceInfoExtractor> extractor);

    // The extractor's record as it is; the country by address is not put in.
    OstrelDeviceInfo Extract() override { return _deviceInfoExtractor->Extract(); }
    std::string GetPushToken() override { return _deviceInfoExtractor->GetPushToken(); }
    std::string GetLanguage() override { return _deviceInfoExtractor->GetLanguage(); }
    // The country by address once one is known (even when empty), else the extractor's.
    std::string GetCountry() override;

    // Kept upper-cased; absent makes GetCountry fall back to the extractor.
    void SetCountryByIp(std::optional<std::string> country);

private:
    std::unique_ptr<IOstrelDeviceInfoExtractor> _deviceInfoExtractor;
    std::optional<std::string> _countryByIp;
};

class OstrelDeviceInfoExtractorFactory {
public:
    // Android's on Android, the editor's in the editor, the desktop's otherwise.
    static std::unique_ptr<IOstrelDeviceInfoExtractor> CreateOstrelDeviceInfoExtractor();
};

}  // namespace account
