/*
 * Copies the account service's answer member by member into a new session and hands it out as
 * pointer to const, which closes the setters to its holders.
 */
#include "account/game/UserSession.h"

namespace game {

std::shared_ptr<const UserSession> UserSession::FromResponse(const account::OstrelCreateUserSessionResponse& response) {
    auto session = std::make_shared<UserSession>();
    session->SetUserId(response.userId);
    session->SetSessionId(response.sessionId);
    session->SetAuthSessionId(response.authSessionId);
    session->SetUserToken(response.userToken);
    session->SetCountryByIp(response.countryByIp);
    return session;
}

}  // namespace game
