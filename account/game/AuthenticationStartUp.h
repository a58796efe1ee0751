#pragma once
// The accounts part of the start-up, one call: the persistent object of the games identity
// stand-in, its manager and the authentication controller, whose Init starts the session for
// the kept token. Every new session reaches analytics (user id, logged-in flag), the crash
// reports and the stored country. With no service answering, the controller is ready without
// a session and the game plays on offline.

namespace game {

class AuthenticationController;

// A second call answers the controller of the first.
AuthenticationController& StartAuthentication();

}  // namespace game
