// GameState: the score-ladder rows of the run, the next rival in the HUD and the rival to beat
// in the second-chance popup.
#include <algorithm>
#include <utility>

#include "engine/tasks/Awaitables.h"
#include "game/flow/PlayerData.h"
#include "game/flow/states/GameState.h"
#include "game/runner/track/TrackManager.h"
#include "game/ui/leaderboard/LeaderboardEntryView.h"
#include "game/ui/leaderboard/LeaderboardManager.h"

namespace game {
namespace {

std::int32_t RunScore(const GameState& state) {
    return state.trackManager ? state.trackManager->Score() : 0;
}

}  // namespace

engine::Task<void> GameState::ScoreToBeat(engine::Ref<GameState> state) {
    if (state->_secondChanceIncentive) {
        state->_secondChanceIncentive->Bind(nullptr);
    }
    LeaderboardManager* ladder = LeaderboardManager::Instance();
    if (ladder == nullptr) {
        co_return;
    }
    std::int32_t score = RunScore(*state);
    std::shared_ptr<const ILeaderboardEntry> next = co_await ladder->FindNextChallenge(score);
    if (!state) {
        co_return;
    }
    if (state->_secondChanceIncentive) {
        state->_secondChanceIncentive->Bind(next, 0);
    }
    // Above every rival there is nobody left to beat: no points to tell.
    if (state->_secondChanceIncentiveLabel) {
        state->_secondChanceIncentiveLabel->SetText(
            next != nullptr ? state->_secondChanceIncentiveKey.Localize({next->Score() - score}) : std::string());
    }
}

// The rivals are fixed and the score to beat only grows during a run, so the next rival can
// change only once that score has reached the one shown: the ladder is asked then, and at the
// start, not every second.
engine::Task<void> GameState::NextChallengeUpdate(engine::Ref<GameState> state, engine::CancellationToken token) {
    if (state->_nextChallenge) {
        state->_nextChallenge->Bind(nullptr);
    }
    std::shared_ptr<const ILeaderboardEntry> shown;
    bool looked = false;
    while (!token.IsCancellationRequested()) {
        co_await engine::Delay(1000, token);
        if (!state) {
            co_return;
        }
        const PlayerData* profile = PlayerData::instance();
        std::int32_t target = std::max(RunScore(*state), profile != nullptr ? profile->HighScore().Score : 0);
        LeaderboardManager* ladder = LeaderboardManager::Instance();
        if (ladder == nullptr || (looked && (shown == nullptr || target < shown->Score()))) {
            continue;
        }
        std::shared_ptr<const ILeaderboardEntry> next = co_await ladder->FindNextChallenge(target);
        looked = true;
        if (!state || token.IsCancellationRequested()) {
            co_return;
        }
        if (next != shown) {
            shown = std::move(next);
            if (state->_nextChallenge) {
                state->_nextChallenge->Bind(shown);
            }
        }
    }
}

}  // namespace game
