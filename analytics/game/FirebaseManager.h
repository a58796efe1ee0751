#pragma once
// Whether Firebase can be used this run. Initialize asks the Firebase bridge's dependency
// check once per frame until it answers; "available" makes Firebase ready for the run, any
// other answer leaves it off. A check that never answers is given up after the setting
// "analytics.firebase_ready_timeout_seconds" (unscaled time, 10 by default), with an error
// line, so a start-up step that waits for Firebase does not wait forever.

#include "engine/tasks/Task.h"

namespace game {

class FirebaseManager {
public:
    static constexpr const char* JavaClassName = "com.tessaly.firebase.norvikInterfaces.FirebaseAnalyticsNorvikInterface";
    static constexpr double DefaultReadyTimeoutSeconds = 10.0;

    static FirebaseManager& Instance();
    // Tests only: the next Instance() is a new, uninitialised manager.
    static void ResetInstance();

    engine::Task<void> Initialize();
    // Completes when Initialize has finished: true when Firebase is ready, false when it is off
    // (a failed check, or the time-out).
    engine::Task<bool> WaitUntilReady();

    bool IsInitialized() const { return _initialized; }
    bool HasFinished() const { return _finished; }
    bool CantUseFirebase() const { return _cantUseFirebase; }

private:
    FirebaseManager();
    void Finish(bool available, const std::string& status);

    bool _initialized = false;
    bool _finished = false;
    bool _cantUseFirebase = false;
};

}  // namespace game
