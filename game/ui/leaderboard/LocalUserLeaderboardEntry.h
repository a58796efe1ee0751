#pragma once
// LocalUserLeaderboardEntry: the player's own place, made anew for each ladder. Its score is
// the profile's high score, read at each access; its picture is the common avatar once the
// profile has a high-score character.

#include "game/ui/leaderboard/ILeaderboardEntry.h"

namespace game {

class LocalUserLeaderboardEntry : public ILeaderboardEntry {
public:
    static constexpr const char* kDisplayName = "PlayerLeaderboardEntryName";
    static constexpr const char* kAvatarAddress = "Assets/Game/Art/UI/Thumbs/common-avatar-admin.png";

    LocalUserLeaderboardEntry();

    std::string DisplayName() const override { return kDisplayName; }
    std::int32_t Score() const override;
    foundation::AddressableAsset<engine::Sprite> Icon() const override { return _icon; }

private:
    foundation::AddressableAsset<engine::Sprite> _icon;
};

}  // namespace game
