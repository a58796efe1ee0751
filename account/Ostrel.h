#pragma once
// The authentication client: the few account flows the game needs (an anonymous account, an
// e-mail sign-in, the games account, a user session for the kept auth token, an e-mail
// identity, sign-out) over the account service's operations.
//
// The one credential kept between runs, the auth token, lives only in the games identity
// provider's store (GetAuthSession / SetAuthSession), never in a field here. Main thread only.
// Passwords and tokens never reach the log: failures are logged by their status and
// description alone.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "account/IOstrelClient.h"
#include "account/OstrelGames.h"
#include "account/SignInIntent.h"
#include "account/device/DeviceInfoManager.h"
#include "engine/tasks/Task.h"

namespace account {

class Ostrel {
public:
    using LoginType = OstrelLoginType;
    enum class MethodType : std::int32_t {
        SignUp = 0,
        SignIn = 1,
        SignInGames = 2,
        AddNewCredential = 3,
        SignInAnonymous = 4
    };

    static constexpr const char* kTag = "Ostrel";

    // Needs the AccountGamesManager in the loaded scenes; starts its native SDK.
    Ostrel(std::string applicationKey, std::string applicationSecret, bool shouldAutomaticallyLoginWithGames,
           std::string baseUrl);
    // Tests hand in their own client and device information.
    Ostrel(std::unique_ptr<IOstrelClient> client, std::unique_ptr<DeviceInfoManager> deviceInfoManager,
           bool shouldAutomaticallyLoginWithGames);

    // Raised after every successful user session with (userToken, userId).
    std::function<void(const std::string&, const std::string&)> OstrelUserInfoUpdatedMessage;
    // Raised after every successful games sign-in.
    std::function<void(MethodType, const std::string&)> OstrelGamesSignInMessage;

    DeviceInfoManager& GetDeviceInfoManager() { return *_deviceInfoManager; }

    void StoreAuthToken(const std::string& authToken) { _ostrelGames.SetAuthSession(authToken); }
    void ResetAuthToken() { _ostrelGames.SetAuthSession(""); }
    void ResetAccount() { ResetAuthToken(); }
    static void SensitiveLog(const std::string&) {}

    // The kept token ("" when none); with `forceReissue` a new one from the service.
    engine::Task<std::string> GetAuthToken(bool forceReissue);
    engine::Task<bool> HasAuthSession();
    engine::Task<std::string> CreateAuthSessionAsync(std::string token);
    engine::Task<std::string> CreateAuthSessionAsync(std::string email, std::string password);
    // For the kept token when `authToken` is empty; a 401 empties the store.
    engine::Task<OstrelCreateUserSessionResponse> CreateUserSessionAsync(std::string authToken);
    // With an empty token, a new anonymous identity first.
    engine::Task<OstrelCreateUserSessionResponse> AnonymousAuthenticate(std::string authToken);
    engine::Task<OstrelEmailSignUpResponse> EmailSignUp(std::string email, std::string password);
    engine::Task<OstrelAddNewEmailCredentialResponse> AddNewEmailCredential(std::string email, std::string password,
                                                                            std::string userToken);
    engine::Task<OstrelResetEmailResponse> ResetPassword(std::string email);
    // The key of the account's first "EMAIL" identity, or "".
    engine::Task<std::string> GetUserIdentitiesAsync();
    engine::Task<void> SignIn(SignInIntent intent);
    engine::Task<bool> GamesSignIn(SignInIntent intent);
    void SignOut();

    LoginType LoginTypeUsed() const { return _loginTypeUsed; }
    bool ShouldAutomaticallyLoginWithGames() const { return _shouldAutomaticallyLoginWithGames; }

private:
    using GamesCall = engine::Task<AccountGamesStatus> (OstrelGames::*)();
    engine::Task<bool> OstrelGamesSignIn(GamesCall task, AccountGamesData::AccountGamesStatusEnum successfulStatus,
                                         std::string origin);
    engine::Task<std::string> Reissue(std::string authToken);

    std::unique_ptr<IOstrelClient> _client;
    OstrelGames _ostrelGames;
    std::unique_ptr<DeviceInfoManager> _deviceInfoManager;
    bool _shouldAutomaticallyLoginWithGames = false;
    LoginType _loginTypeUsed = LoginType::Anonymous;
};

}  // namespace account
