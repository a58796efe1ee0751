/*
 * Supplies the player's ladder entry from the profile, choosing the icon once at construction but
 * reading the score at each call.
 */
#include "game/ui/leaderboard/LocalUserLeaderboardEntry.h"

#include "game/flow/PlayerData.h"

namespace game {

LocalUserLeaderboardEntry::LocalUserLeaderboardEntry() {
    const PlayerData* profile = PlayerData::instance();
    // A missing character and an empty one both leave the icon unset.
    if (profile != nullptr && !profile->HighScore().Character.value_or("").empty()) {
        _icon = foundation::AddressableAsset<engine::Sprite>(std::string(kAvatarAddress));
    }
}

std::int32_t LocalUserLeaderboardEntry::Score() const {
    const PlayerData* profile = PlayerData::instance();
    return profile != nullptr ? profile->HighScore().Score : 0;
}

}  // namespace game
