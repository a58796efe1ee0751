#pragma once
// One place of the score ladder: a rival shipped with the game or the player's own entry.
// Entries compare by descending score, so an ascending sort puts the highest score first;
// entries with equal scores have no defined order.

#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"
#include "foundation/addressables/keys/AddressableAsset.h"

namespace game {

class ILeaderboardEntry {
public:
    virtual ~ILeaderboardEntry() = default;
    // The localization key of the name shown.
    virtual std::string DisplayName() const = 0;
    virtual std::int32_t Score() const = 0;
    // May hold no key: the entry has no picture.
    virtual foundation::AddressableAsset<engine::Sprite> Icon() const = 0;

    // Negative when this entry's score is the higher one.
    int CompareTo(const ILeaderboardEntry& other) const {
        std::int32_t mine = Score();
        std::int32_t theirs = other.Score();
        return theirs < mine ? -1 : (theirs > mine ? 1 : 0);
    }
};

}  // namespace game
