#pragma once
// The accounts part of the start-up, one call: the persistent object of the games identity
// stand-in, its manager and the authentication controller, whose Init starts the session for
// the kept token. Every session reaches analytics' session record (user id, logged-in flag);
// what else a session changes (user ids, the stored country) is the caller's listener. With no
// service answering, the controller is ready without a session and the game plays on offline.

#include <functional>

#include "account/game/UserSession.h"

namespace game {

class AuthenticationController;

// `onSession`, when set, listens to the sessions from before Init on, so it hears the first
// one too. A second call answers the controller of the first and adds no listener.
AuthenticationController& StartAuthentication(std::function<void(const UserSessionPtr&)> onSession = {});

}  // namespace game
