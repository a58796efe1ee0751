#pragma once
// The desktop stand-in for the backend platform's native SDK, the parts the account client
// reaches: the games identity class and the device information getters. Both register with
// the engine's native bridge under the Java names the client calls.
//
// Every asynchronous call answers exactly once, by a message to the callback object it names,
// which the bridge delivers on a later frame. The auth token is kept across runs in an
// owner-only (0600) file in the data folder. Outcomes are scriptable for tests; main thread.
//
// Install once the engine exists (the bridge forgets its classes when the engine starts).

#include <filesystem>
#include <map>
#include <string>

namespace sdk {

struct BackendPlatformOptions {
    bool hasGamesApp = false;
    bool startSucceeds = true;
    // Sign-in, silent sign-in and linking succeed only when the games app is there too.
    bool signInSucceeds = true;
    bool silentSignInSucceeds = true;
    bool signOutSucceeds = true;
    bool linkSucceeds = true;
    // Kept as the auth token after a successful (silent) sign-in, when not empty: the games
    // identity's token, as the native SDK stores it.
    std::string gamesAuthToken;
    // Answers of the device getters by method name; a getter not named answers its default.
    std::map<std::string, std::string> deviceAnswers;
};

class BackendPlatformSdk {
public:
    static constexpr const char* IdentityClassName =
        "com.hollin.zentari.ztcore.account.identityprovider.games.ostrel.norvikInterfaces."
        "OstrelGamesIdentityProviderPluginNorvikInterface";
    static constexpr const char* DeviceInfoClassName =
        "com.hollin.zentari.ztcore.analytics.ostrel.norvikInterfaces.OstrelDeviceInfoExtractorPluginNorvikInterface";

    static void Install(BackendPlatformOptions options = {});
    static void Uninstall();
    static bool IsInstalled();
    // Changes take effect with the next call.
    static BackendPlatformOptions& Options();

    // Where the auth token is kept: "backend_platform/auth_session" in the data folder.
    static std::filesystem::path AuthSessionFile();
};

}  // namespace sdk
