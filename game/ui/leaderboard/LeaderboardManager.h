#pragma once
// LeaderboardManager: the score ladder. The rivals ship with the game as data assets under one
// label; they are loaded on the first call that needs them and kept while the manager lives
// (a failed load keeps nothing, so the next call loads again). The player's own entry is made
// from the profile's high score each time the ladder is asked for.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "foundation/addressables/keys/AddressableLabel.h"
#include "foundation/addressables/requests/LoadedValue.h"
#include "foundation/singleton/ZTMonoSingleton.h"
#include "game/ui/leaderboard/PredefinedLeaderboardEntry.h"

namespace game {

class LeaderboardManager : public foundation::ZTMonoSingleton<LeaderboardManager> {
public:
    using Rivals = std::vector<std::shared_ptr<PredefinedLeaderboardEntry>>;
    using Ladder = std::vector<std::shared_ptr<const ILeaderboardEntry>>;

    // The player's entry and the rivals, highest score first.
    engine::Task<Ladder> Get();
    // The rival with the lowest score strictly above `score`, or none.
    engine::Task<std::shared_ptr<const ILeaderboardEntry>> FindNextChallenge(std::int32_t score);
    engine::Task<Rivals> GetScoresExceptLocalPlayer();

    // Scene data.
    foundation::AddressableLabel _predefinedScores;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    std::optional<foundation::LoadedValue<Rivals>> _cachedRemoteScores;
};

}  // namespace game
