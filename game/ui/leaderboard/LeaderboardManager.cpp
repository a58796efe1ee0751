/*
 * Builds the score ladder from rivals loaded by label and a fresh entry for the player. Both
 * public queries go through GetScoresExceptLocalPlayer, which answers from the cached value if
 * there is one and otherwise loads and caches it. Callers get their own vector, so sorting or
 * extending it leaves the cached order alone.
 */
#include "game/ui/leaderboard/LeaderboardManager.h"

#include <algorithm>
#include <utility>

#include "engine/types/TypeRegistry.h"
#include "foundation/addressables/AddressableExtensions.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "game/ui/leaderboard/LocalUserLeaderboardEntry.h"

namespace game {
namespace {

// The entries' own order: by descending score, ties in no defined order.
template <class Entries>
void SortByScore(Entries& entries) {
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
}

}  // namespace

engine::Task<LeaderboardManager::Rivals> LeaderboardManager::GetScoresExceptLocalPlayer() {
    if (_cachedRemoteScores) {
        Rivals cached = _cachedRemoteScores->Value();
        // The cache holds the list as it was loaded, nulls included, so each cached answer filters
        // its own copy.
        std::erase(cached, nullptr);
        co_return cached;
    }
    // Taken before the wait, because the manager can be destroyed while the load runs and its
    // members must not be written then.
    engine::Ref<LeaderboardManager> self(this);
    foundation::AddressableLoadQueue& queue = foundation::AddressableQueueRunner::EnsureInstance().Main();
    foundation::LoadedValue<Rivals> loaded =
        co_await foundation::AddressableExtensions::Load<PredefinedLeaderboardEntry>(queue, this, _predefinedScores);
    // An asset under the label that is not a rival takes no place.
    Rivals rivals = loaded.Value();
    std::erase(rivals, nullptr);
    // A manager gone meanwhile keeps nothing; the value releases its load here.
    if (self) {
        _cachedRemoteScores = std::move(loaded);
    }
    co_return rivals;
}

engine::Task<LeaderboardManager::Ladder> LeaderboardManager::Get() {
    Rivals rivals = co_await GetScoresExceptLocalPlayer();
    Ladder ladder;
    ladder.reserve(rivals.size() + 1);
    ladder.push_back(std::make_shared<LocalUserLeaderboardEntry>());
    ladder.insert(ladder.end(), rivals.begin(), rivals.end());
    SortByScore(ladder);
    co_return ladder;
}

engine::Task<std::shared_ptr<const ILeaderboardEntry>> LeaderboardManager::FindNextChallenge(std::int32_t score) {
    Rivals rivals = co_await GetScoresExceptLocalPlayer();
    SortByScore(rivals);
    std::shared_ptr<const ILeaderboardEntry> next;
    // The list runs from high to low, so the last rival still above the score is the closest one.
    // With 900, 500, 100 and a score of 100, next becomes 900, then 500, and 100 fails the strict
    // comparison.
    for (const auto& rival : rivals) {
        if (rival && rival->Score() > score) {
            next = rival;
        }
    }
    co_return next;
}

void LeaderboardManager::OnDestroy() {
    if (_cachedRemoteScores) {
        _cachedRemoteScores->Dispose();
        _cachedRemoteScores.reset();
    }
    ZTMonoSingleton::OnDestroy();
}

void LeaderboardManager::RegisterType() {
    engine::TypeBuilder<LeaderboardManager>("LeaderboardManager")
        .Field("_predefinedScores", &LeaderboardManager::_predefinedScores);
}

}  // namespace game
