/*
 * Answers Java-style static calls for a games identity and for device information out of one
 * static State. Install stores the options and then registers both classes, whose handlers look
 * the options up again at call time. Identity calls that answer do so through Answer, as a message
 * to the object and handler named in the arguments, while device getters return their text
 * directly. The auth token lives in a file and not in State, so Uninstall, which resets State,
 * leaves it in place.
 */
#include "sdk/platform/BackendPlatformSdk.h"

#include <fcntl.h>     // open
#include <sys/stat.h>  // fchmod
#include <unistd.h>    // write, close

#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace sdk {
namespace {

constexpr const char* kTag = "BackendPlatformSdk";

struct State {
    bool installed = false;
    BackendPlatformOptions options;
};

State& S() {
    static State state;
    return state;
}

// Answers the call through the callback object and handler names it came with.
void Answer(const engine::JavaArgs& args, bool success, std::string text = {}) {
    std::string object = args.at(0).As<std::string>();
    // The object is argument 0, the success handler argument 1 and the error handler argument 2,
    // so a refused sign-in arrives at argument 2 with an empty text.
    std::string handler = args.at(success ? 1 : 2).As<std::string>();
    engine::NativeBridge::SendMessage(std::move(object), std::move(handler), std::move(text));
}

// Written to a file of its own first, made owner-only before any byte goes in, then moved
// over the old one, so the token is never readable by others nor left half written.
bool StoreToken(const std::string& token) {
    std::filesystem::path file = BackendPlatformSdk::AuthSessionFile();
    std::error_code error;
    // An empty token means no session, so the file goes away. Removing a file that is not there
    // sets no error, so clearing twice still returns true.
    if (token.empty()) {
        std::filesystem::remove(file, error);
        return !error;
    }
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += ".new";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // The mode given to open counts only when it creates the file; a leftover .new keeps its old
    // mode, so fchmod sets 0600 before the first byte. A short write counts as failure, and the
    // old token file then stays as it was.
    bool written =
        ::fchmod(fd, 0600) == 0 && ::write(fd, token.data(), token.size()) == static_cast<ssize_t>(token.size());
    // close stands first in the expression so that the descriptor is released even after a failed
    // write.
    written = (::close(fd) == 0) && written;
    if (!written) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, file, error);
    return !error;
}

// Keeps two cases apart: an absent file gives an empty string, which getAuthSession reports as
// success, while a file that cannot be checked or opened gives nullopt and goes to the error
// handler.
std::optional<std::string> ReadToken() {
    std::filesystem::path file = BackendPlatformSdk::AuthSessionFile();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return error ? std::nullopt : std::optional<std::string>(std::string());
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

engine::JavaClassDefinition IdentityClass() {
    // Builds a handler from a pointer to an option's flag, so the flag is read at call time. With
    // signInSucceeds true but hasGamesApp false, signIn fails and stores no token.
    auto outcome = [](bool BackendPlatformOptions::*flag, bool needsGamesApp, bool storesToken) {
        return [flag, needsGamesApp, storesToken](const engine::JavaArgs& args) {
            const BackendPlatformOptions& options = S().options;
            bool success = options.*flag && (!needsGamesApp || options.hasGamesApp);
            if (success && storesToken && !options.gamesAuthToken.empty()) {
                StoreToken(options.gamesAuthToken);
            }
            Answer(args, success);
        };
    };
    engine::JavaClassDefinition identity;
    identity.StaticMethod("startSdk", outcome(&BackendPlatformOptions::startSucceeds, false, false))
        .StaticMethod("signIn", outcome(&BackendPlatformOptions::signInSucceeds, true, true))
        .StaticMethod("silentSignIn", outcome(&BackendPlatformOptions::silentSignInSucceeds, true, true))
        .StaticMethod("signOut", outcome(&BackendPlatformOptions::signOutSucceeds, false, false))
        .StaticMethod("linkCredentials", outcome(&BackendPlatformOptions::linkSucceeds, true, false))
        .StaticMethod("hasGooglePlayGames", [](const engine::JavaArgs& args) { Answer(args, S().options.hasGamesApp); })
        .StaticMethod("getAuthSession",
                      [](const engine::JavaArgs& args) {
                          std::optional<std::string> token = ReadToken();
                          Answer(args, token.has_value(), token.value_or(""));
                      })
        .StaticMethod("setAuthSession", [](const engine::JavaArgs& args) {
            // The token is argument 0 here and no callback object is passed, so a failed store can
            // only be logged.
            if (!StoreToken(args.at(0).As<std::string>())) {
                engine::Log::Warning("The auth session could not be stored", kTag);
            }
        });
    return identity;
}

std::string DeviceDefault(const std::string& method) {
    if (method == "GetSystem") {
        return "Android";
    }
    if (method == "GetSystemVersion") {
        return engine::SystemInfo::OperatingSystem();
    }
    if (method == "GetLanguage") {
        return "en";
    }
    if (method == "GetCountry") {
        return "US";
    }
    if (method == "GetTimeZone") {
        return "UTC";
    }
    return "";
}

engine::JavaClassDefinition DeviceInfoClass() {
    engine::JavaClassDefinition device;
    for (const char* method :
         {"GetSystem", "GetSystemVersion", "GetPushToken", "GetTimeZone", "GetCountry", "GetLanguage"}) {
        device.StaticMethod(method, [name = std::string(method)](const engine::JavaArgs&) {
            // A scripted entry wins even when its text is empty; DeviceDefault serves just the
            // names with no entry.
            auto scripted = S().options.deviceAnswers.find(name);
            return scripted != S().options.deviceAnswers.end() ? scripted->second : DeviceDefault(name);
        });
    }
    return device;
}

}  // namespace

void BackendPlatformSdk::Install(BackendPlatformOptions options) {
    S().options = std::move(options);
    S().installed = true;
    engine::NativeBridge::RegisterJavaClass(IdentityClassName, IdentityClass());
    engine::NativeBridge::RegisterJavaClass(DeviceInfoClassName, DeviceInfoClass());
}

void BackendPlatformSdk::Uninstall() {
    if (!S().installed) {
        return;
    }
    engine::NativeBridge::UnregisterJavaClass(IdentityClassName);
    engine::NativeBridge::UnregisterJavaClass(DeviceInfoClassName);
    S() = State{};
}

bool BackendPlatformSdk::IsInstalled() {
    return S().installed;
}

BackendPlatformOptions& BackendPlatformSdk::Options() {
    return S().options;
}

std::filesystem::path BackendPlatformSdk::AuthSessionFile() {
    return engine::Application::PersistentDataPath() / "backend_platform" / "auth_session";
}

}  // namespace sdk
