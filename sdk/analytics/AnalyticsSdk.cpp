#include "sdk/analytics/AnalyticsSdk.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <mutex>
#include <utility>

#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/JavaException.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "sdk/analytics/AnalyticsSdkRunner.h"

namespace sdk {
namespace {

constexpr const char* kBackendPackage = "com.hollin.zentari.ztcore.analytics.ostrel.norvikInterfaces.";
const std::string kLoggerClass = std::string(kBackendPackage) + "OstrelLoggerPluginNorvikInterface";
const std::string kDeviceClass = std::string(kBackendPackage) + "OstrelDeviceInfoExtractorPluginNorvikInterface";
const std::string kAttributionClass = "com.hollin.grendova.norvikInterfaces.AppsFlyerEventsNorvikInterface";

struct State {
    std::mutex mutex;
    AnalyticsSdkOptions options;
    bool installed = false;
    int frames = 0;
    bool sharing = true;
    // The latest calls only, as the bridge keeps its own: a long session must not grow with them.
    std::deque<AnalyticsSdkCall> calls;
};

State& S() {
    static State state;
    return state;
}

nlohmann::json ArgsJson(const engine::JavaArgs& args) {
    nlohmann::json list = nlohmann::json::array();
    for (const engine::JavaValue& arg : args) {
        switch (arg.Kind()) {
            case engine::JavaKind::Null: list.push_back(nullptr); break;
            case engine::JavaKind::Boolean: list.push_back(arg.As<bool>()); break;
            case engine::JavaKind::Int:
            case engine::JavaKind::Long: list.push_back(arg.As<std::int64_t>()); break;
            case engine::JavaKind::Float:
            case engine::JavaKind::Double: list.push_back(arg.As<double>()); break;
            default: list.push_back(arg.As<std::string>()); break;
        }
    }
    return list;
}

void Record(const std::string& service, const std::string& className, const std::string& method, nlohmann::json args) {
    std::lock_guard lock(S().mutex);
    const std::vector<std::string>& failing = S().options.failingMethods;
    std::string shortClass = className.substr(className.rfind('.') + 1);
    if (std::find(failing.begin(), failing.end(), shortClass + "." + method) != failing.end()) {
        throw engine::JavaException("java.lang.IllegalStateException", shortClass + "." + method + " failed");
    }
    if (!S().options.eventFile.empty()) {
        std::ofstream file(S().options.eventFile, std::ios::app);
        file << nlohmann::json{{"service", service}, {"method", method}, {"args", args}}.dump() << '\n';
    }
    // Moved, not copied: an event's parameters are most of what a call holds.
    S().calls.push_back({service, method, std::move(args)});
    if (S().calls.size() > engine::NativeBridge::kCallLogCapacity) {
        S().calls.pop_front();
    }
}

// A method that records its call and answers `answer`.
template <class F>
void Recorded(engine::JavaClassDefinition& definition, const std::string& service, const std::string& className,
              const char* method, F answer) {
    definition.StaticMethod(method, [service, className, method, answer](const engine::JavaArgs& args) {
        Record(service, className, method, ArgsJson(args));
        return answer(args);
    });
}

engine::JavaClassDefinition Logger() {
    engine::JavaClassDefinition logger;
    logger.StaticMethod("LogEvent", [](const engine::JavaArgs& args) {
        nlohmann::json parameters = nlohmann::json::object();
        for (const auto& [key, value] : engine::NativeBridge::MapEntries(args.at(1).As<engine::JavaObject>())) {
            parameters[key.value_or("")] = value.value_or("");
        }
        Record("backend", kLoggerClass, "LogEvent",
               {{"event", args.at(0).As<std::string>()},
                {"parameters", std::move(parameters)},
                {"revision", args.at(2).As<std::int32_t>()}});
    });
    Recorded(logger, "backend", kLoggerClass, "UpdateUserId", [](const engine::JavaArgs&) {});
    Recorded(logger, "backend", kLoggerClass, "GetSessionId", [](const engine::JavaArgs&) {
        std::lock_guard lock(S().mutex);
        return S().options.sessionId;
    });
    return logger;
}

engine::JavaClassDefinition Device() {
    engine::JavaClassDefinition device;
    auto fixed = [&device](const char* method, std::string value) {
        Recorded(device, "device", kDeviceClass, method, [value](const engine::JavaArgs&) { return value; });
    };
    fixed("GetSystem", engine::RuntimePlatformName(engine::Application::Platform()));
    fixed("GetSystemVersion", engine::SystemInfo::OperatingSystem());
    fixed("GetManufacturer", "Desktop");
    fixed("GetDeviceModel", engine::SystemInfo::DeviceModel());
    fixed("GetSdkVersion", "desktop-1");
    fixed("GetVendorId", "");
    fixed("GetAdvertisingId", "");
    fixed("GetPushToken", "");
    fixed("GetCloudId", "");
    fixed("GetCarrierId", "");
    fixed("GetTimeZone", "UTC");
    fixed("GetCountry", "");
    fixed("GetLanguage", "en");
    fixed("GetDeviceId", engine::SystemInfo::DeviceUniqueIdentifier());
    return device;
}

engine::JavaClassDefinition Firebase() {
    engine::JavaClassDefinition firebase;
    Recorded(firebase, "firebase", AnalyticsSdk::FirebaseAnalyticsClass, "CheckAndFixDependencies", [](const engine::JavaArgs&) {
        std::lock_guard lock(S().mutex);
        int after = S().options.firebaseAvailableAfterFrames;
        return std::string(after < 0 ? "pending" : S().frames >= after ? "available" : "pending");
    });
    Recorded(firebase, "firebase", AnalyticsSdk::FirebaseAnalyticsClass, "LogEvent", [](const engine::JavaArgs&) {});
    Recorded(firebase, "firebase", AnalyticsSdk::FirebaseAnalyticsClass, "SetUserId", [](const engine::JavaArgs&) {});
    return firebase;
}

engine::JavaClassDefinition Crashlytics() {
    engine::JavaClassDefinition crash;
    for (const char* method : {"Log", "RecordException", "SetUserId"}) {
        Recorded(crash, "crashlytics", AnalyticsSdk::CrashlyticsClass, method, [](const engine::JavaArgs&) {});
    }
    return crash;
}

engine::JavaClassDefinition Attribution() {
    engine::JavaClassDefinition af;
    const std::string& c = kAttributionClass;
    for (const char* method : {"LogAdClickEvent", "LogAdViewEvent", "LogPurchaseEvent"}) {
        Recorded(af, "attribution", c, method, [](const engine::JavaArgs&) {});
    }
    Recorded(af, "attribution", c, "GetMediaSource", [](const engine::JavaArgs&) { return std::string("organic"); });
    Recorded(af, "attribution", c, "GetCampaign", [](const engine::JavaArgs&) { return std::string("None"); });
    Recorded(af, "attribution", c, "GetAfStatus", [](const engine::JavaArgs&) {
        std::lock_guard lock(S().mutex);
        return S().options.attributionStatus;
    });
    Recorded(af, "attribution", c, "CheckIfInformationWasReceived", [](const engine::JavaArgs&) { return true; });
    Recorded(af, "attribution", c, "IsSharingToThirdPartyPartners", [](const engine::JavaArgs&) {
        std::lock_guard lock(S().mutex);
        return S().sharing;
    });
    Recorded(af, "attribution", c, "SetSharingToThirdPartyPartners", [](const engine::JavaArgs& args) {
        std::lock_guard lock(S().mutex);
        S().sharing = args.at(0).As<bool>();
    });
    return af;
}

}  // namespace

AnalyticsSdkOptions AnalyticsSdkOptions::Desktop() {
    AnalyticsSdkOptions options;
    options.eventFile = engine::Application::PersistentDataPath() / "analytics_events.jsonl";
    return options;
}

void AnalyticsSdk::Install(AnalyticsSdkOptions options) {
    Uninstall();
    {
        std::lock_guard lock(S().mutex);
        S().options = std::move(options);
        S().installed = true;
    }
    engine::NativeBridge::RegisterJavaClass(kLoggerClass, Logger());
    engine::NativeBridge::RegisterJavaClass(kDeviceClass, Device());
    engine::NativeBridge::RegisterJavaClass(FirebaseAnalyticsClass, Firebase());
    engine::NativeBridge::RegisterJavaClass(CrashlyticsClass, Crashlytics());
    engine::NativeBridge::RegisterJavaClass(kAttributionClass, Attribution());
    engine::SceneObject& runner = engine::SceneObject::Create("AnalyticsSdk");
    runner.AddComponent<AnalyticsSdkRunner>();
    engine::SceneManager::DontDestroyOnLoad(runner);
}

void AnalyticsSdk::Uninstall() {
    bool installed = false;
    {
        std::lock_guard lock(S().mutex);
        installed = S().installed;
        S().installed = false;
        S().frames = 0;
        S().sharing = true;
        S().calls.clear();
    }
    if (!installed) {
        return;
    }
    for (const std::string& name : {kLoggerClass, kDeviceClass, std::string(FirebaseAnalyticsClass),
                                    std::string(CrashlyticsClass), kAttributionClass}) {
        engine::NativeBridge::UnregisterJavaClass(name);
    }
}

bool AnalyticsSdk::IsInstalled() {
    std::lock_guard lock(S().mutex);
    return S().installed;
}

std::vector<AnalyticsSdkCall> AnalyticsSdk::Calls() {
    std::lock_guard lock(S().mutex);
    return {S().calls.begin(), S().calls.end()};
}

std::vector<AnalyticsSdkCall> AnalyticsSdk::CallsOf(const std::string& service) {
    std::vector<AnalyticsSdkCall> all = Calls();
    std::erase_if(all, [&service](const AnalyticsSdkCall& call) { return call.service != service; });
    return all;
}

void AnalyticsSdk::ClearCalls() {
    std::lock_guard lock(S().mutex);
    S().calls.clear();
}

void AnalyticsSdk::Tick() {
    std::lock_guard lock(S().mutex);
    ++S().frames;
}

}  // namespace sdk
