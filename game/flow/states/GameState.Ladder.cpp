// GameState: the score-ladder rows of the run, the next rival in the HUD and the rival to beat
// in the second-chance popup.
#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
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

void GameState::StartNextChallenge() {
    ++_nextChallengeVisit;
    _nextChallengeClock = 0.0f;
    _nextChallengeLooked = false;
    _nextChallengeAsking = false;
    _nextChallengeShown = nullptr;
    if (_nextChallenge) {
        _nextChallenge->Bind(nullptr);
    }
}

// Once a second of game time. The rivals are fixed and the score to beat only grows during a
// run, so the rival shown can change only once that score has reached its score: the ladder is
// asked then, and at the first second, and a running frame otherwise allocates nothing here.
void GameState::UpdateNextChallenge() {
    _nextChallengeClock += engine::Time::DeltaTime();
    if (_nextChallengeClock < 1.0f) {
        return;
    }
    _nextChallengeClock -= 1.0f;
    const PlayerData* profile = PlayerData::instance();
    std::int32_t target = std::max(RunScore(*this), profile != nullptr ? profile->HighScore().Score : 0);
    bool canChange =
        !_nextChallengeLooked || (_nextChallengeShown != nullptr && target >= _nextChallengeShown->Score());
    if (!canChange || _nextChallengeAsking || LeaderboardManager::Instance() == nullptr) {
        return;
    }
    _nextChallengeAsking = true;
    LookUpNextChallenge(engine::Ref<GameState>(this), _nextChallengeVisit, target).Forget();
}

engine::Task<void> GameState::LookUpNextChallenge(engine::Ref<GameState> state, std::uint64_t visit,
                                                  std::int32_t target) {
    std::shared_ptr<const ILeaderboardEntry> next = co_await LeaderboardManager::Instance()->FindNextChallenge(target);
    if (!state || state->_nextChallengeVisit != visit) {
        co_return;
    }
    state->_nextChallengeAsking = false;
    state->_nextChallengeLooked = true;
    if (next != state->_nextChallengeShown) {
        state->_nextChallengeShown = std::move(next);
        if (state->_nextChallenge) {
            state->_nextChallenge->Bind(state->_nextChallengeShown);
        }
    }
}

}  // namespace game
