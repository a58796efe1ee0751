#pragma once
// CharacterLife: the lives of one run. A non-fatal hit takes one, a fatal hit takes all; down
// to the last life, the runner wins lives back by running a set stretch of track, one per
// stretch, until the maximum. Owned by the character controller, which sets it up at each run
// start and hands it the collider's hits.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace game {

class RunBalance;
class TrackManager;

class CharacterLife {
public:
    CharacterLife() = default;
    CharacterLife(const CharacterLife&) = delete;
    CharacterLife& operator=(const CharacterLife&) = delete;
    ~CharacterLife() { Dispose(); }

    void Init(TrackManager* trackManager, std::shared_ptr<const RunBalance> balance);
    // The same for a run whose distance is measured by something other than a track manager
    // (tools, tests).
    void Init(std::function<float()> worldDistance, std::shared_ptr<const RunBalance> balance);
    void OnHit(bool fatalHit);
    void FatalHit();
    void OnExtraLifeUsed() { ++_currentLife; }
    void OnSecondWind();
    void End() {}
    // Stops every regeneration this object started and lets go of the run.
    void Dispose();

    std::int32_t CurrentLife() const { return _currentLife; }
    std::int32_t MaxLife() const;

    engine::Event<> LastLife;
    engine::Event<std::int32_t> Regenerated;
    engine::Event<> NoLife;

private:
    void StartRegeneration();
    static engine::Task<void> Regenerate(CharacterLife* self, engine::CancellationToken token);
    float WorldDistance() const;

    std::int32_t _currentLife = 0;
    float _distanceStamp = 0.0f;
    std::function<float()> _worldDistance;
    std::shared_ptr<const RunBalance> _balance;
    // The current run's source is the last one; those of earlier runs are kept only so that
    // their routines can be stopped when this object goes.
    std::vector<std::unique_ptr<engine::CancellationTokenSource>> _sources;
};

}  // namespace game
