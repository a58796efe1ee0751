#pragma once
// PlayerData: the one process-wide player profile, made once by Create and kept for the
// whole process. Game parts change its public fields directly and call Save when a change
// must reach the save file.
//
// This holds what the state stack reads so far; the wallet, collections, missions and the
// versioned save file join it with the profile's own work.

#include <memory>

namespace game {

class PlayerData {
public:
    static PlayerData* instance() { return s_Instance.get(); }
    // Makes the profile when there is none yet; a second call keeps the existing one.
    static void Create();
    // Drops the profile (tests, and a sign-out that reads the profile again).
    static void Destroy();

    bool tutorialDone = false;

private:
    static inline std::unique_ptr<PlayerData> s_Instance;
};

}  // namespace game
