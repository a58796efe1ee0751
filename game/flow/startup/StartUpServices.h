#pragma once
// The services the start-up starts and what it hands them for a user session. The entry
// scene's InitializationManager starts them in its own order and waits for them; a game opened
// on another scene (tests, a developer's "first_scene") has no entry scene, so the game's start
// calls StartServicesWithoutEntryScene instead, which starts the same services at once without
// waiting and follows every session.

#include <string>

#include "account/game/UserSession.h"

namespace game {

// Whether the scene (a name or a scene key) is one of the entry scenes, which start the
// services themselves.
bool IsEntryScene(const std::string& sceneName);

// Firebase's dependency check, started and not awaited.
void StartFirebase();
// The signed-in user to analytics and to the crash reports.
void SendUserId(const std::string& userId);
// The session's country, kept for the ads consent.
void StoreCountry(const UserSession& session);
// What a new session changes besides billing: the user ids (analytics, the mediation SDK when
// it is there, the crash reports) and the stored country.
void ApplySession(const UserSession& session);

void StartServicesWithoutEntryScene();

}  // namespace game
