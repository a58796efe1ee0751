/*
 * Polls the Java dependency check from a coroutine and publishes one outcome through two flags.
 * Initialize leaves its loop on an answer, an exception or the deadline, and each of these goes
 * through Finish, which sets the flags. WaitUntilReady only watches them frame by frame, so it
 * keeps waiting unless Initialize is run as well.
 */
#include "analytics/game/FirebaseManager.h"

#include <memory>

#include "engine/bridge/JavaClass.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"

namespace game {
namespace {

constexpr const char* kTag = "FirebaseManager";

std::unique_ptr<FirebaseManager>& Slot() {
    static std::unique_ptr<FirebaseManager> instance;
    return instance;
}

bool HasCharacterAbove127(const std::string& text) {
    for (char c : text) {
        // Plain char may be signed: without the cast, byte 0xC3 would compare as -61 and pass as
        // ASCII.
        if (static_cast<unsigned char>(c) > 127) {
            return true;
        }
    }
    return false;
}

}  // namespace

FirebaseManager& FirebaseManager::Instance() {
    if (Slot() == nullptr) {
        Slot().reset(new FirebaseManager());
    }
    return *Slot();
}

void FirebaseManager::ResetInstance() {
    Slot().reset();
}

FirebaseManager::FirebaseManager() {
    // The desktop flag of the device utility is never set here; the path check is kept with it.
    constexpr bool kDesktopFlag = false;
    _cantUseFirebase = kDesktopFlag && HasCharacterAbove127(engine::Application::AssetsPath().string());
}

engine::Task<void> FirebaseManager::Initialize() {
    double timeout = engine::Settings::GetDouble("analytics.firebase_ready_timeout_seconds", DefaultReadyTimeoutSeconds);
    double deadline = engine::Time::UnscaledTime() + timeout;
    engine::JavaClass firebase(JavaClassName);
    while (true) {
        std::string status;
        try {
            status = firebase.CallStatic<std::string>("CheckAndFixDependencies");
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Could not resolve all Firebase dependencies. Exception: ") + error.what(), kTag);
            Finish(false, "exception");
            co_return;
        }
        if (status != "pending") {
            Finish(status == "available", status);
            co_return;
        }
        // Tested after the status, so an answer that arrives on the deadline frame still counts,
        // and even a timeout of 0 gets one check.
        if (engine::Time::UnscaledTime() >= deadline) {
            engine::Log::Error("Firebase dependency check gave no answer within " + std::to_string(timeout) +
                                   " seconds; going on without Firebase",
                               kTag);
            Finish(false, "timeout");
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void FirebaseManager::Finish(bool available, const std::string& status) {
    _finished = true;
    _initialized = available;
    // Time-out and exception have already logged their own error in Initialize; this line covers
    // the other refusals, so a failure is logged once.
    if (!available && status != "timeout" && status != "exception") {
        engine::Log::Error("Could not resolve all Firebase dependencies. Status: " + status, kTag);
    }
}

engine::Task<bool> FirebaseManager::WaitUntilReady() {
    while (!_finished) {
        co_await engine::NextFrame();
    }
    co_return _initialized;
}

}  // namespace game
