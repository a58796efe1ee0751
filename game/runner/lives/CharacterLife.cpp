/*
 * Counts the lives of a run, raises events as they run out and pays them back for distance
 * covered. Init sets the count and the distance source; a count below the maximum, or a hit from
 * two lives to one, starts a coroutine that checks the distance once a frame. These coroutines
 * work on the same life count and distance stamp, and their loop ends when the count reaches zero
 * or the maximum or their token is cancelled.
 */
#include "game/runner/lives/CharacterLife.h"

#include "engine/tasks/Awaitables.h"
#include "game/runner/lives/RunBalance.h"
#include "game/runner/track/TrackManager.h"

namespace game {

void CharacterLife::Init(TrackManager* trackManager, std::shared_ptr<const RunBalance> balance) {
    engine::Ref<TrackManager> track(trackManager);
    Init([track] { return track ? track->WorldDistance() : 0.0f; }, std::move(balance));
}

void CharacterLife::Init(std::function<float()> worldDistance, std::shared_ptr<const RunBalance> balance) {
    _worldDistance = std::move(worldDistance);
    _balance = std::move(balance);
    _currentLife = _balance != nullptr ? _balance->StartingLife() : 0;
    // Pushed before a routine can start, because StartRegeneration takes its token from the last
    // source.
    _sources.push_back(std::make_unique<engine::CancellationTokenSource>());
    if (_currentLife < MaxLife()) {
        StartRegeneration();
    }
}

void CharacterLife::OnHit(bool fatalHit) {
    if (fatalHit) {
        FatalHit();
        return;
    }
    // The count before the hit picks the event: 3 to 2 raises none, 2 to 1 raises LastLife, 1 to 0
    // raises NoLife.
    const std::int32_t before = _currentLife;
    --_currentLife;
    if (before == 2) {
        LastLife.Invoke();
        StartRegeneration();
    } else if (before == 1) {
        NoLife.Invoke();
    }
}

void CharacterLife::FatalHit() {
    _currentLife = 0;
    NoLife.Invoke();
}

void CharacterLife::OnSecondWind() {
    _currentLife = MaxLife();
}

std::int32_t CharacterLife::MaxLife() const {
    return _balance != nullptr ? _balance->MaxLives() : 0;
}

void CharacterLife::Dispose() {
    for (const auto& source : _sources) {
        source->Cancel();
    }
    _sources.clear();
    _worldDistance = nullptr;
}

void CharacterLife::StartRegeneration() {
    if (_sources.empty()) {
        return;
    }
    Regenerate(this, _sources.back()->Token()).Forget();
}

float CharacterLife::WorldDistance() const {
    return _worldDistance ? _worldDistance() : 0.0f;
}

// Routines share the stamp: the one that pays a life moves it, so the others see a fresh
// stretch and a stretch never pays twice.
engine::Task<void> CharacterLife::Regenerate(CharacterLife* self, engine::CancellationToken token) {
    self->_distanceStamp = self->WorldDistance();
    while (!token.IsCancellationRequested() && self->_currentLife > 0 && self->_currentLife < self->MaxLife()) {
        co_await engine::NextFrame(token);
        const float run = self->WorldDistance() - self->_distanceStamp;
        if (run >= static_cast<float>(self->_balance->MetersToRegenerate())) {
            // Metres past the goal are dropped: with 10 needed and the stamp at 0, paying at 12
            // makes the next life due at 22.
            self->_distanceStamp = self->WorldDistance();
            ++self->_currentLife;
            self->Regenerated.Invoke(self->_currentLife);
        }
    }
}

}  // namespace game
