/*
 * Carries calls from the game to the SDK's Java class and reports back the other way. Each
 * outgoing call first runs EnsureListener, so the SDK knows the listener before it is asked for
 * anything that may produce a report. A report enters through the listener's onEvent, goes to
 * Dispatch, is looked up by name in the Reports table, and its handler builds the records from
 * JSON and raises the static event. The class keeps no state of its own: whether the listener is
 * in place is read from the native bridge.
 */
#include "ads/ironsource/IronSourceAgent.h"

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "ads/ironsource/IronSourceEvents.h"
#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"

namespace ads {

namespace {

// The tag on the warnings that Dispatch logs.
constexpr std::string_view kTag = "IronSourceAgent";

using Report = std::function<void(const nlohmann::json&)>;

// A missing "adInfo" key yields a null JSON value for FromJson, so the handler itself needs no
// check for the key. Error and Placement work the same way.
IronSourceAdInfo AdInfo(const nlohmann::json& j) { return IronSourceAdInfo::FromJson(j.value("adInfo", nlohmann::json())); }
IronSourceError Error(const nlohmann::json& j) { return IronSourceError::FromJson(j.value("error", nlohmann::json())); }
IronSourcePlacement Placement(const nlohmann::json& j) {
    return IronSourcePlacement::FromJson(j.value("placement", nlohmann::json()));
}

// The table from report name to handler. The plain names belong to IronSourceEvents; the
// "RewardedVideo." and "Interstitial." prefixes keep apart events that both formats have, such as
// onAdReady.
const std::map<std::string, Report, std::less<>>& Reports() {
    using RV = IronSourceRewardedVideoEvents;
    using IS = IronSourceInterstitialEvents;
    // Built once on first use and constant afterwards. The language makes that first construction
    // thread-safe, which matters because reports can arrive on more than one thread.
    static const std::map<std::string, Report, std::less<>> reports{
        {"onImpressionDataReady",
         [](const nlohmann::json& j) {
             // Raised on whatever thread called Dispatch; subscribers must not assume the main
             // thread here.
             IronSourceEvents::onImpressionDataReadyEvent().Invoke(
                 IronSourceImpressionData::FromJson(j.value("impression", nlohmann::json())));
         }},
        {"onSdkInitializationCompleted", [](const nlohmann::json&) { IronSourceEvents::onSdkInitializationCompletedEvent().Invoke(); }},
        {"onRewardedVideoAvailabilityChanged",
         [](const nlohmann::json& j) { IronSourceEvents::onRewardedVideoAvailabilityChangedEvent().Invoke(j.value("available", false)); }},
        {"RewardedVideo.onAdReady", [](const nlohmann::json& j) { RV::onAdReadyEvent().Invoke(AdInfo(j)); }},
        {"RewardedVideo.onAdLoadFailed", [](const nlohmann::json& j) { RV::onAdLoadFailedEvent().Invoke(Error(j)); }},
        {"RewardedVideo.onAdOpened", [](const nlohmann::json& j) { RV::onAdOpenedEvent().Invoke(AdInfo(j)); }},
        {"RewardedVideo.onAdClicked", [](const nlohmann::json& j) { RV::onAdClickedEvent().Invoke(Placement(j), AdInfo(j)); }},
        {"RewardedVideo.onAdRewarded", [](const nlohmann::json& j) { RV::onAdRewardedEvent().Invoke(Placement(j), AdInfo(j)); }},
        {"RewardedVideo.onAdClosed", [](const nlohmann::json& j) { RV::onAdClosedEvent().Invoke(AdInfo(j)); }},
        {"RewardedVideo.onAdShowFailed", [](const nlohmann::json& j) { RV::onAdShowFailedEvent().Invoke(Error(j), AdInfo(j)); }},
        {"Interstitial.onAdReady", [](const nlohmann::json& j) { IS::onAdReadyEvent().Invoke(AdInfo(j)); }},
        {"Interstitial.onAdLoadFailed", [](const nlohmann::json& j) { IS::onAdLoadFailedEvent().Invoke(Error(j)); }},
        {"Interstitial.onAdOpened", [](const nlohmann::json& j) { IS::onAdOpenedEvent().Invoke(AdInfo(j)); }},
        {"Interstitial.onAdClicked", [](const nlohmann::json& j) { IS::onAdClickedEvent().Invoke(AdInfo(j)); }},
        {"Interstitial.onAdClosed", [](const nlohmann::json& j) { IS::onAdClosedEvent().Invoke(AdInfo(j)); }},
        {"Interstitial.onAdShowFailed", [](const nlohmann::json& j) { IS::onAdShowFailedEvent().Invoke(Error(j), AdInfo(j)); }},
    };
    return reports;
}

// Built anew from the class name for each call, so no handle is kept here across an engine
// restart.
engine::JavaClass Sdk() { return engine::JavaClass(std::string(IronSourceAgent::SdkClassName)); }

}  // namespace

// Handles one report from start to end. An unknown name or unreadable JSON is logged and dropped
// without raising an event; the name is checked first, so the payload of an unknown report is
// never parsed.
void IronSourceAgent::Dispatch(const std::string& eventName, const std::string& payload) {
    auto it = Reports().find(eventName);
    if (it == Reports().end()) {
        engine::Log::Warning("Unknown report from the mediation SDK: " + eventName, kTag);
        return;
    }
    // The last argument turns parse exceptions off; bad text gives a discarded value instead,
    // tested just below.
    nlohmann::json json = nlohmann::json::parse(payload, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Warning("Unreadable report from the mediation SDK: " + eventName, kTag);
        return;
    }
    it->second(json);
}

// Makes sure the listener class is registered and handed to the SDK. It does nothing when the
// bridge already has the class, so it is cheap to call before every SDK call.
void IronSourceAgent::EnsureListener() {
    std::string name(ListenerClassName);
    // Asks the bridge rather than a local flag, because a flag would still be set after an engine
    // restart had dropped the class.
    if (engine::NativeBridge::HasJavaClass(name)) {
        return;
    }
    engine::JavaClassDefinition listener;
    // The SDK passes two strings, the report name and then its JSON payload; Dispatch relies on
    // that order.
    listener.StaticMethod("onEvent", [](const engine::JavaArgs& args) {
        Dispatch(args.at(0).As<std::string>(), args.at(1).As<std::string>());
    });
    // Registration comes before setListener, since the SDK receives only the name and must be able
    // to resolve it.
    engine::NativeBridge::RegisterJavaClass(name, std::move(listener));
    try {
        Sdk().CallStatic("setListener", {name});
    } catch (...) {
        // Without the SDK nobody holds the listener; the next call tries again.
        engine::NativeBridge::UnregisterJavaClass(name);
        // Passed on so that the caller's own SDK call is not attempted without a listener.
        throw;
    }
}

void IronSourceAgent::SetUserId(const std::string& userId) {
    EnsureListener();
    Sdk().CallStatic("setUserId", {userId});
}

// Gives no result: completion comes back as the onSdkInitializationCompleted report. The unit
// names are wrapped so that they reach Java as a string array.
void IronSourceAgent::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    EnsureListener();
    Sdk().CallStatic("init", {appKey, engine::JavaStringArray(adUnits)});
}

void IronSourceAgent::SetConsent(bool consent) {
    EnsureListener();
    Sdk().CallStatic("setConsent", {consent});
}

void IronSourceAgent::SetMetaData(const std::string& key, const std::string& value) {
    EnsureListener();
    Sdk().CallStatic("setMetaData", {key, value});
}

void IronSourceAgent::OnApplicationPause(bool paused) {
    EnsureListener();
    Sdk().CallStatic("onApplicationPause", {paused});
}

void IronSourceAgent::ValidateIntegration() {
    EnsureListener();
    Sdk().CallStatic("validateIntegration");
}

bool IronSourceAgent::IsRewardedVideoAvailable() {
    EnsureListener();
    return Sdk().CallStatic<bool>("isRewardedVideoAvailable");
}

// The outcome arrives later as RewardedVideo.onAdReady or RewardedVideo.onAdLoadFailed.
void IronSourceAgent::LoadRewardedVideo() {
    EnsureListener();
    Sdk().CallStatic("loadRewardedVideo");
}

void IronSourceAgent::ShowRewardedVideo() {
    EnsureListener();
    Sdk().CallStatic("showRewardedVideo");
}

bool IronSourceAgent::IsInterstitialReady() {
    EnsureListener();
    return Sdk().CallStatic<bool>("isInterstitialReady");
}

void IronSourceAgent::LoadInterstitial() {
    EnsureListener();
    Sdk().CallStatic("loadInterstitial");
}

void IronSourceAgent::ShowInterstitial() {
    EnsureListener();
    Sdk().CallStatic("showInterstitial");
}

}  // namespace ads
