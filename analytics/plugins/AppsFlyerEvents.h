/*
 * Separates what can be asked of attribution from how it is answered. One interface has two
 * implementations, one that calls Java and one that logs and gives fixed answers. A factory picks
 * the implementation, and a small static class lets game code make a call without holding a
 * plugin.
 */
#pragma once
// The bridge to the attribution service's Java class: purchase, ad click and ad view reports,
// the attribution result and the partner-sharing switch. The game uses the purchase report.

#include <memory>
#include <string>

#include "foundation/plugins/PluginAndroid.h"

namespace analytics {

// Unknown means that Java gave no status at all. It is kept apart from Organic, which also takes
// in every text that is not recognised.
enum class AFStatus { Organic = 0, NonOrganic = 1, Unknown = 2 };

// The factory returns plugins through this type, so the virtual destructor is needed for the
// derived object to be destroyed properly.
class IAppsFlyerEventsPlugin {
public:
    virtual ~IAppsFlyerEventsPlugin() = default;
    virtual void LogAdClickEvent(const std::string& adType) = 0;
    virtual void LogAdViewEvent(const std::string& adType) = 0;
    virtual void LogPurchaseEvent(float price, const std::string& currency, const std::string& contentId,
                                  const std::string& contentType) = 0;
    virtual std::string GetMediaSource() = 0;
    virtual std::string GetCampaign() = 0;
    virtual AFStatus GetAFStatus() = 0;
    // GetMediaSource and GetCampaign do not check this themselves; a caller who cares has to ask
    // first.
    virtual bool CanRequestMediaInformation() = 0;
    virtual bool IsEventDataSharedWithThirdParty() = 0;
    virtual void SetEventDataSharedToThirdParty(bool isSharing) = 0;
};

// PluginAndroid takes the Java package and class name and supplies CallStaticMethod; the interface
// supplies the functions that callers see.
class AppsFlyerEventsAndroidPlugin : public foundation::PluginAndroid, public IAppsFlyerEventsPlugin {
public:
    static constexpr const char* JavaPackageName = "com.hollin.grendova.norvikInterfaces";
    static constexpr const char* JavaClassName = "AppsFlyerEventsNorvikInterface";
    // These texts are looked up by name at run time, so the compiler cannot notice a mismatch with
    // the Java class. A constant may be renamed freely, but its text may change only together with
    // the Java method. Some differ from the C++ name, such as "CheckIfInformationWasReceived".
    static constexpr const char* LogPurchaseEventMethodName = "LogPurchaseEvent";
    static constexpr const char* LogAdClickEventMethodName = "LogAdClickEvent";
    static constexpr const char* LogAdViewEventMethodName = "LogAdViewEvent";
    static constexpr const char* GetMediaSourceMethodName = "GetMediaSource";
    static constexpr const char* GetCampaignMethodName = "GetCampaign";
    static constexpr const char* GetAFStatusMethodName = "GetAfStatus";
    static constexpr const char* GetIfInfomartionWasReceivedMethodName = "CheckIfInformationWasReceived";
    static constexpr const char* IsEventDataSharedToThirdPartyMethodName = "IsSharingToThirdPartyPartners";
    static constexpr const char* SetEventDataSharedToThirdPartyMethodName = "SetSharingToThirdPartyPartners";

    AppsFlyerEventsAndroidPlugin() : PluginAndroid(JavaPackageName, JavaClassName) {}

    void LogAdClickEvent(const std::string& adType) override;
    void LogAdViewEvent(const std::string& adType) override;
    void LogPurchaseEvent(float price, const std::string& currency, const std::string& contentId,
                          const std::string& contentType) override;
    std::string GetMediaSource() override;
    std::string GetCampaign() override;
    // Null is Unknown, exactly "Non-organic" is NonOrganic, any other text Organic.
    AFStatus GetAFStatus() override;
    bool CanRequestMediaInformation() override;
    bool IsEventDataSharedWithThirdParty() override;
    void SetEventDataSharedToThirdParty(bool isSharing) override;
};

// Needs no Java: reports become log lines and questions get fixed answers. The sharing switch is
// its only state, and that lives in a static of the source file, so all instances share it.
class AppsFlyerEventsPluginEditor : public IAppsFlyerEventsPlugin {
public:
    void LogAdClickEvent(const std::string& adType) override;
    void LogAdViewEvent(const std::string& adType) override;
    void LogPurchaseEvent(float price, const std::string& currency, const std::string& contentId,
                          const std::string& contentType) override;
    std::string GetMediaSource() override { return "None"; }
    std::string GetCampaign() override { return "None"; }
    // Code run against this plugin does not meet NonOrganic or Unknown.
    AFStatus GetAFStatus() override { return AFStatus::Organic; }
    bool CanRequestMediaInformation() override { return true; }
    bool IsEventDataSharedWithThirdParty() override;
    void SetEventDataSharedToThirdParty(bool isSharing) override;
};

class AppsFlyerEventsPluginFactory {
public:
    static std::unique_ptr<IAppsFlyerEventsPlugin> Create();
};

// Covers only part of the interface. Ad clicks, ad views and the sharing switch have no function
// here and need a plugin from the factory.
class AppsFlyerEventsManager {
public:
    static void LogNewPurchase(float price, const std::string& currency, const std::string& contentId,
                               const std::string& contentType);
    static std::string GetMediaSource();
    static std::string GetCampaign();
    static AFStatus GetAfStatus();
    static bool CanGetMediaInformation();
};

}  // namespace analytics
