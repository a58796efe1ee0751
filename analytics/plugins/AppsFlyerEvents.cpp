/*
 * Reports purchases, ad clicks and ad views for attribution and reads the result back. The
 * manager's static functions each take a new plugin from the factory, use it for one call and drop
 * it, so they keep no state. The Android plugin turns a call into a static Java call, while the
 * editor plugin writes a log line. The factory creates the Android plugin without looking at the
 * platform, so every manager call goes to the bridge.
 */
#include "analytics/plugins/AppsFlyerEvents.h"

#include <atomic>

#include "engine/core/Log.h"

namespace analytics {
namespace {

constexpr const char* kEditorTag = "AppsFlyerEventsPluginEditor";

// The switch is created on first use, starts as true and outlives the plugin objects that read it.
// Being atomic, it can be read and set from several threads without a lock.
std::atomic<bool>& EditorSharing() {
    static std::atomic<bool> sharing{true};
    return sharing;
}

// Shortens the six decimals of to_string: 0.99 becomes "0.990000" and then "0.99", and 5 becomes
// "5.000000", "5." and then "5". The decimal point stops the stripping, so 100 keeps its own
// zeros.
std::string FloatText(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

void AppsFlyerEventsAndroidPlugin::LogAdClickEvent(const std::string& adType) {
    CallStaticMethod(LogAdClickEventMethodName, {adType});
}

void AppsFlyerEventsAndroidPlugin::LogAdViewEvent(const std::string& adType) {
    CallStaticMethod(LogAdViewEventMethodName, {adType});
}

void AppsFlyerEventsAndroidPlugin::LogPurchaseEvent(float price, const std::string& currency,
                                                    const std::string& contentId, const std::string& contentType) {
    // The Java method receives the arguments by position, so this order is part of the contract
    // with it.
    CallStaticMethod(LogPurchaseEventMethodName, {price, currency, contentId, contentType});
}

std::string AppsFlyerEventsAndroidPlugin::GetMediaSource() {
    return CallStaticMethod<std::string>(GetMediaSourceMethodName);
}

std::string AppsFlyerEventsAndroidPlugin::GetCampaign() {
    return CallStaticMethod<std::string>(GetCampaignMethodName);
}

AFStatus AppsFlyerEventsAndroidPlugin::GetAFStatus() {
    // Read as an optional so that a null from Java stays distinct from a text.
    std::optional<std::string> status = CallStaticMethod<std::optional<std::string>>(GetAFStatusMethodName);
    if (!status) {
        return AFStatus::Unknown;
    }
    // An empty status is still an answer and counts as Organic.
    return *status == "Non-organic" ? AFStatus::NonOrganic : AFStatus::Organic;
}

bool AppsFlyerEventsAndroidPlugin::CanRequestMediaInformation() {
    return CallStaticMethod<bool>(GetIfInfomartionWasReceivedMethodName);
}

bool AppsFlyerEventsAndroidPlugin::IsEventDataSharedWithThirdParty() {
    return CallStaticMethod<bool>(IsEventDataSharedToThirdPartyMethodName);
}

void AppsFlyerEventsAndroidPlugin::SetEventDataSharedToThirdParty(bool isSharing) {
    CallStaticMethod(SetEventDataSharedToThirdPartyMethodName, {isSharing});
}

void AppsFlyerEventsPluginEditor::LogAdClickEvent(const std::string& adType) {
    engine::Log::Info("Would send ad click event to AppsFlyer: " + adType, kEditorTag);
}

void AppsFlyerEventsPluginEditor::LogAdViewEvent(const std::string& adType) {
    engine::Log::Info("Would send ad view event to AppsFlyer: " + adType, kEditorTag);
}

void AppsFlyerEventsPluginEditor::LogPurchaseEvent(float price, const std::string& currency,
                                                   const std::string& contentId, const std::string& contentType) {
    engine::Log::Info("Would send purchase event to AppsFlyer: " + FloatText(price) + ", " + currency + ", " +
                          contentId + ", " + contentType,
                      kEditorTag);
}

bool AppsFlyerEventsPluginEditor::IsEventDataSharedWithThirdParty() {
    // Copied once, so the logged and the returned value agree even if another thread flips the
    // switch in between.
    bool sharing = EditorSharing();
    engine::Log::Info(std::string("Got 'fake' editor value for third party access: ") + (sharing ? "True" : "False"),
                      kEditorTag);
    return sharing;
}

void AppsFlyerEventsPluginEditor::SetEventDataSharedToThirdParty(bool isSharing) {
    engine::Log::Info(std::string("Set 'fake' editor value for third party access: ") + (isSharing ? "True" : "False"),
                      kEditorTag);
    EditorSharing() = isSharing;
}

// The caller owns the plugin, and two calls give two separate objects.
std::unique_ptr<IAppsFlyerEventsPlugin> AppsFlyerEventsPluginFactory::Create() {
    return std::make_unique<AppsFlyerEventsAndroidPlugin>();
}

void AppsFlyerEventsManager::LogNewPurchase(float price, const std::string& currency, const std::string& contentId,
                                            const std::string& contentType) {
    AppsFlyerEventsPluginFactory::Create()->LogPurchaseEvent(price, currency, contentId, contentType);
}

std::string AppsFlyerEventsManager::GetMediaSource() { return AppsFlyerEventsPluginFactory::Create()->GetMediaSource(); }
std::string AppsFlyerEventsManager::GetCampaign() { return AppsFlyerEventsPluginFactory::Create()->GetCampaign(); }
AFStatus AppsFlyerEventsManager::GetAfStatus() { return AppsFlyerEventsPluginFactory::Create()->GetAFStatus(); }
bool AppsFlyerEventsManager::CanGetMediaInformation() {
    return AppsFlyerEventsPluginFactory::Create()->CanRequestMediaInformation();
}

}  // namespace analytics
