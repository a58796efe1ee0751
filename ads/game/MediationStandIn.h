#pragma once

namespace game {

// On the desktop: installs the mediation SDK's desktop stand-in (fills after a short delay,
// shows the placeholder ad in the window) unless an SDK is registered already, as tests
// register scripted ones.
void EnsureMediationSdk();

}  // namespace game
