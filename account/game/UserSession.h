#pragma once
// UserSession: who the signed-in player is for the game backend, analytics, billing and ads,
// and the bearer token of every game-backend request. Built only by the authentication
// controller, always as a new object from the account service's user-session answer, and never
// changed afterwards: holders of an old session keep its old token. Never stored on disk.
//
// Sessions are held as std::shared_ptr<const UserSession>; equality is the pointer's identity,
// so publishing a new object with equal values still counts as a change.

#include <memory>
#include <string>

#include "account/OstrelResponses.h"

namespace game {

class UserSession final {
public:
    UserSession() = default;

    // Copied as they are; a member the answer lacked is the empty text.
    static std::shared_ptr<const UserSession> FromResponse(const account::OstrelCreateUserSessionResponse& response);

    const std::string& UserId() const { return _userId; }
    void SetUserId(std::string value) { _userId = std::move(value); }
    const std::string& SessionId() const { return _sessionId; }
    void SetSessionId(std::string value) { _sessionId = std::move(value); }
    const std::string& AuthSessionId() const { return _authSessionId; }
    void SetAuthSessionId(std::string value) { _authSessionId = std::move(value); }
    const std::string& UserToken() const { return _userToken; }
    void SetUserToken(std::string value) { _userToken = std::move(value); }
    const std::string& CountryByIp() const { return _countryByIp; }
    void SetCountryByIp(std::string value) { _countryByIp = std::move(value); }

private:
    std::string _userId;
    std::string _sessionId;
    std::string _authSessionId;
    std::string _userToken;
    std::string _countryByIp;
};

using UserSessionPtr = std::shared_ptr<const UserSession>;

}  // namespace game
