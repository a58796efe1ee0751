/*
 * Answers questions about the running program from Settings, with environment variables or
 * built-in values behind them, and records the requests and faults reported to it. The record is
 * one process-wide state: the quit flag is atomic and read without a lock, while the texts are
 * guarded by a mutex. Settings are read again at each call, so a change shows at the next one.
 * Reset clears the record and leaves Settings as they are.
 */
#include "engine/core/Application.h"

#include <array>
#include <atomic>
#include <cstdlib>  // std::getenv
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"

#ifndef TESSALY_DEFAULT_ASSETS_DIR
// Used when the build names no folder; being relative, it depends on the working directory.
#define TESSALY_DEFAULT_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

// Names are matched exactly, case included. A platform without a row here cannot be chosen by the
// setting and would be named "Android".
constexpr std::array<std::pair<RuntimePlatform, const char*>, 4> PlatformNames{{
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::LinuxEditor, "LinuxEditor"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
}};

struct State {
    std::mutex mutex;
    std::atomic<bool> quitRequested{false};
    std::string lastOpenedURL;
    // Reported once per name, not on every read of the platform.
    std::string reportedPlatform;
    std::string firstFault;
};

// Built on first use, so calls made during static initialisation find it ready.
State& GetState() {
    static State state;
    return state;
}

// Folds an unset variable into an empty one; a std::string must not be built from the null that
// getenv returns.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::filesystem::path DefaultDataFolder() {
    // The base directory standard ignores a relative XDG_DATA_HOME.
    std::filesystem::path xdg = EnvOrEmpty("XDG_DATA_HOME");
    // An empty path is not absolute either, so an unset variable also falls through to HOME.
    if (xdg.is_absolute()) {
        return xdg / "tessaly";
    }
    std::string home = EnvOrEmpty("HOME");
    if (home.empty()) {
        Log::Warning("neither XDG_DATA_HOME nor HOME is set; keeping data in ./tessaly-data",
                     "Application");
        return std::filesystem::current_path() / "tessaly-data";
    }
    return std::filesystem::path(home) / ".local" / "share" / "tessaly";
}

}  // namespace

const char* RuntimePlatformName(RuntimePlatform platform) {
    for (const auto& [value, name] : PlatformNames) {
        if (value == platform) {
            return name;
        }
    }
    return "Android";
}

std::filesystem::path Application::PersistentDataPath() {
    std::filesystem::path folder = Settings::GetString("data_dir");
    if (folder.empty()) {
        folder = DefaultDataFolder();
    }
    std::string error;
    // A failure is logged and the path is still returned, so callers meet the problem when they
    // use the folder.
    if (!Files::CreateDirectories(folder, &error)) {
        Log::Error("persistent data folder unusable: " + error, "Application");
    }
    return folder;
}

std::filesystem::path Application::AssetsPath() {
    std::string folder = Settings::GetString("assets_dir");
    if (folder.empty()) {
        folder = EnvOrEmpty("TESSALY_ASSETS_DIR");
    }
    if (folder.empty()) {
        folder = TESSALY_DEFAULT_ASSETS_DIR;
    }
    return folder;
}

RuntimePlatform Application::Platform() {
    std::string name = Settings::GetString("platform", "Android");
    for (const auto& [value, text] : PlatformNames) {
        if (name == text) {
            return value;
        }
    }
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Holds the latest reported name: reading "android" twice warns once, and changing to another
    // unknown name warns again.
    if (state.reportedPlatform != name) {
        state.reportedPlatform = name;
        Log::Warning("unknown platform setting '" + name + "'; running as Android", "Application");
    }
    return RuntimePlatform::Android;
}

bool Application::IsEditor() {
    return Platform() == RuntimePlatform::LinuxEditor;
}

std::string Application::Version() {
    return Settings::GetString("app.version", "1.0.0");
}

std::string Application::Identifier() {
    return Settings::GetString("app.identifier", "com.grendova.ztqm_tessaly");
}

std::string Application::SystemLanguage() {
    return Settings::GetString("app.system_language", "English");
}

void Application::Quit() {
    GetState().quitRequested = true;
    Log::Info("quit requested", "Application");
}

bool Application::IsQuitRequested() {
    return GetState().quitRequested;
}

void Application::ReportFault(const std::string& what) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (state.firstFault.empty()) {
        // An empty firstFault means no fault so far, so a fault without a text gets one; otherwise
        // it would go unnoticed and the next would take its place.
        state.firstFault = what.empty() ? std::string("an unnamed fault") : what;
    }
}

std::string Application::FirstFault() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.firstFault;
}

void Application::OpenURL(std::string_view url) {
    State& state = GetState();
    {
        // The lock ends with this block, so logging runs without it.
        std::lock_guard lock(state.mutex);
        state.lastOpenedURL = std::string(url);
    }
    Log::Info("OpenURL: " + std::string(url), "Application");
}

std::string Application::LastOpenedURL() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.lastOpenedURL;
}

void Application::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.quitRequested = false;
    state.lastOpenedURL.clear();
    state.reportedPlatform.clear();
    state.firstFault.clear();
}

}  // namespace engine
