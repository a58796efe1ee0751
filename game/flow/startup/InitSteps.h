#pragma once
// The game's readiness steps: authentication, billing, Firebase, the tracking permission and
// the profile. Each asks the service it waits for; the last two start their work at their
// first question.

#include "engine/tasks/Task.h"
#include "game/flow/startup/AInitStep.h"

namespace game {

// The authentication controller finished its session start-up, with or without a session.
class AuthInitStep : public AInitStep {
public:
    bool IsReady() override;
    static void RegisterType();
};

// Billing initialised successfully.
class BillingInitStep : public AInitStep {
public:
    bool IsReady() override;
    static void RegisterType();
};

class FirebaseInitStep : public AInitStep {
public:
    bool IsReady() override;
    static void RegisterType();
};

// The first question starts the permission request and answers false; done once the request
// has answered, whatever the answer.
class IdfaPermissionInitStep : public AInitStep {
public:
    enum class InitializationStep { None = 0, Initializing = 1, Done = 2 };

    bool IsReady() override;
    InitializationStep Step() const { return _step; }
    static void RegisterType();

private:
    engine::Task<void> RequestPermission();

    InitializationStep _step = InitializationStep::None;
};

// The first question creates and loads the profile.
class PlayerDataInitStep : public AInitStep {
public:
    bool IsReady() override;
    // The profile is the one of the local file: made from it now when there is none yet.
    void OnGivenUp() override;
    bool Started() const { return _started; }
    static void RegisterType();

private:
    bool _started = false;
};

}  // namespace game
