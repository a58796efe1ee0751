#pragma once
// TutorialRunModifier: the first run of a new player, played as a normal run with this hook.
// The tutorial theme has one zone per step; in each step the player passes three obstacles
// without touching them, and before the step's first obstacle the run freezes on the hint of
// the step's move until the player makes it. When the zone count wraps back to 0 the tutorial
// is done and the run goes on as a normal one.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/flow/Modifier.h"

namespace game {

class TrackManager;
class TrackSegment;

class TutorialRunModifier : public Modifier {
public:
    static constexpr std::int32_t k_ObstacleToClear = 3;

    TutorialRunModifier(engine::Ref<engine::Text> tutorialValidatedObstacles,
                        engine::Ref<engine::SceneObject> sideSlideTuto, engine::Ref<engine::SceneObject> upSlideTuto,
                        engine::Ref<engine::SceneObject> downSlideTuto);
    ~TutorialRunModifier() override;

    void OnRunStart(GameState& state) override;
    void OnRunTick(GameState& state) override;

    std::int32_t ClearedObstacles() const { return m_TutorialClearedObstacle; }
    bool CountingObstacles() const { return m_CountObstacles; }

private:
    void OnNewSegment(TrackSegment& segment);
    void OnCurrentSegmentChanged(TrackSegment& segment);
    void PassObstacle(GameState& state);
    void DisplayTutorial(bool value, GameState& state);
    void ShowCount();
    void Unsubscribe();

    engine::Ref<engine::Text> tutorialValidatedObstacles;
    engine::Ref<engine::SceneObject> sideSlideTuto;
    engine::Ref<engine::SceneObject> upSlideTuto;
    engine::Ref<engine::SceneObject> downSlideTuto;
    engine::Ref<TrackSegment> m_NextValidSegment;
    bool m_DisplayTutorial = false;
    std::int32_t m_TutorialClearedObstacle = 0;
    bool m_CountObstacles = true;
    std::int32_t m_CurrentSegmentObstacleIndex = 0;
    engine::Ref<TrackManager> _trackManager;
    GameState* _state = nullptr;
    engine::EventId _newSegmentAction = 0;
    engine::EventId _currentSegmentChangedAction = 0;
};

}  // namespace game
