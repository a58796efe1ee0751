#pragma once
// The desktop stand-ins of the analytics SDKs' native side, registered with the engine's native
// bridge as their Java classes: the backend platform's logger and device information, the
// Firebase analytics and crash reporting bridges, and the attribution bridge.
//
// Every call is recorded with its arguments. Firebase answers its dependency check "pending"
// until the stand-in has run `firebaseAvailableAfterFrames` frames (its per-frame update, a
// component in the persistent scene), then "available" — or never, by script. With an event
// file set, each call is also appended to it as one JSON object per line, for a person to read
// (the file stays open while the stand-ins are installed; each line is flushed as written).
// Recording reuses the storage of the calls it forgets, so an event call allocates nothing in
// the steady state.
//
// Install once the engine exists (the bridge forgets its classes when the engine starts).
// Main thread only, except the calls themselves, which may come from any thread.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

struct AnalyticsSdkOptions {
    // -1: Firebase never reports its dependencies available.
    int firebaseAvailableAfterFrames = 1;
    // Empty: no file.
    std::filesystem::path eventFile;
    // "Class.method" names whose calls throw a Java exception, to play a broken SDK.
    std::vector<std::string> failingMethods;
    std::string sessionId = "desktop-analytics-session";
    std::string attributionStatus = "Organic";

    // Appends to "analytics_events.jsonl" in the persistent data folder.
    static AnalyticsSdkOptions Desktop();
};

// One call as the stand-in received it.
struct AnalyticsSdkCall {
    std::string service;  // "backend", "device", "firebase", "crashlytics", "attribution"
    std::string method;
    nlohmann::json args;  // event calls: {"event", "parameters", "revision"}; others the arguments
};

class AnalyticsSdk {
public:
    static constexpr const char* FirebaseAnalyticsClass = "com.tessaly.firebase.norvikInterfaces.FirebaseAnalyticsNorvikInterface";
    static constexpr const char* CrashlyticsClass = "com.tessaly.firebase.norvikInterfaces.CrashlyticsNorvikInterface";

    static void Install(AnalyticsSdkOptions options = {});
    static void Uninstall();
    static bool IsInstalled();

    static std::vector<AnalyticsSdkCall> Calls();
    // The calls of one service, oldest first.
    static std::vector<AnalyticsSdkCall> CallsOf(const std::string& service);
    static void ClearCalls();

    // The per-frame update.
    static void Tick();
};

}  // namespace sdk
