/*
 * Implements a rival's reward side, comparing the profile's high score with the rival's own, and
 * registers the fields its asset data fills.
 */
#include "game/ui/leaderboard/PredefinedLeaderboardEntry.h"

#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"

namespace game {

std::string PredefinedLeaderboardEntry::LocalizedExplanation() const {
    return _explanationLocalizationField.Localize({_displayName, _score});
}

// Equalling the rival is enough: a best of 500 claims a rival at 500, 499 does not. Without a
// profile nothing can be claimed.
bool PredefinedLeaderboardEntry::CanClaim() const {
    const PlayerData* profile = PlayerData::instance();
    return profile != nullptr && profile->HighScore().Score >= _score;
}

void PredefinedLeaderboardEntry::RegisterType() {
    engine::TypeBuilder<PredefinedLeaderboardEntry>("PredefinedLeaderboardEntry")
        .Inherits<ScriptableReward>()
        .Field("_displayName", &PredefinedLeaderboardEntry::_displayName)
        .Field("_score", &PredefinedLeaderboardEntry::_score)
        .Field("_icon", &PredefinedLeaderboardEntry::_icon)
        .Field("_explanationLocalizationField", &PredefinedLeaderboardEntry::_explanationLocalizationField);
}

}  // namespace game
