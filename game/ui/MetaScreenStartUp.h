#pragma once
// Start-up of the meta screens: on desktop the stand-ins of the phone's review, deep-link and
// app-opener plugins (each only when nothing installed it before); the results' review request
// goes to the review controller; the launch link is read once the first scene is up.

#include <string>

namespace game {

// `launchLink` is the link the game was launched with, empty for none.
void StartMetaScreens(std::string launchLink);
// Acts on the launch link; a link that cannot be read is logged and dropped.
void ResolveLaunchLink();

}  // namespace game
