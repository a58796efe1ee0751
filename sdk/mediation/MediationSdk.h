#pragma once
// The desktop stand-in for the ad mediation SDK's native side. It registers itself with the
// engine's native bridge as the SDK's Java class and reports back through the listener class
// the game names in "setListener", as the native SDK calls its Java proxy.
//
// Answers come due on the stand-in's per-frame update (a component in the persistent scene)
// and go to its worker thread. The worker raises impressions at once, on itself, and queues
// every other report, which the per-frame update raises on the main thread the next frame:
// what the game sees is what the native SDK does. The rewarded video loads by itself after
// the initialisation and after each close.
//
// Install once the engine exists (the bridge forgets its classes when the engine starts);
// Uninstall stops the worker. Scripting and the call log are for tests; main thread only.

#include <memory>
#include <string>
#include <vector>

#include "sdk/mediation/MediationScript.h"

namespace sdk {

class MediationSdk {
public:
    static constexpr const char* JavaClassName = "com.ironsource.bridge.MediationBridge";

    static void Install(MediationSdkOptions options = {});
    static void Uninstall();
    static bool IsInstalled();

    // The next load of the format answers so; loads with nothing queued take the default.
    static void QueueLoad(MediationFormat format, LoadAnswer answer);
    static void QueueShow(MediationFormat format, ShowScript script);
    // Reports the availability change on the next update (rewarded video raises the event).
    static void SetAvailable(MediationFormat format, bool available);
    // Raises an impression of the format at once on the worker, as the network would.
    static void RaiseImpression(MediationFormat format);
    // Closes the placeholder ad (its close button does the same).
    static void ClosePlaceholder();

    static bool IsInitialized();
    static bool IsAvailable(MediationFormat format);
    // "method(arg, ...)" per Java call, oldest first.
    static std::vector<std::string> CallLog();
    static void ClearCallLog();
    // Tests only: blocks until the worker has handled every answer that came due.
    static void WaitForWorker();

    // The per-frame update: raises what the worker queued, then hands what came due to it.
    static void Tick();
};

}  // namespace sdk
