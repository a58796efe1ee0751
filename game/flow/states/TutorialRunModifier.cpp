/*
 * Runs the tutorial on top of a normal run by listening to the track's segments and checking the
 * runner's progress on each tick. Progress within the current segment decides whether to freeze on
 * a hint or to count an obstacle as passed. Enough cleared obstacles change the zone and stop the
 * counting, which resumes when the runner enters the first segment created in the new zone. The
 * current step is kept in the controller's currentTutorialLevel, while the counters and flags live
 * here. Reaching zone 0 again ends the tutorial through DisplayTutorial.
 */
#include "game/flow/states/TutorialRunModifier.h"

#include <limits>
#include <string>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/tasks/Awaitables.h"
#include "game/flow/states/GameState.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"
#include "services/localization/game/LocalizationSystem.h"

namespace game {
namespace {

// An empty reference is skipped, so a hint that was never assigned does no harm.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

std::string Localized(const char* key, const char* fallback) {
    LocalizationSystem* localization = LocalizationSystem::Instance();
    return localization != nullptr ? localization->Localize(key, fallback) : fallback;
}

// Takes the step just finished: 0 and 1 have their own messages, and anything else, normally 2,
// gets the closing one.
std::string StepPassedMessage(std::int32_t step) {
    switch (step) {
        case 0:
            return Localized("TutorialStepPassed1", "Good job!");
        case 1:
            return Localized("TutorialStepPassed2", "Good job!");
        default:
            return Localized("TutorialStepEnd", "Good job!");
    }
}

// Keeps the last step's message up for a while; a routine of the text's own object.
engine::Task<void> HideAfter(engine::Ref<engine::Text> text, int milliseconds) {
    co_await engine::Delay(milliseconds);
    // Checked after the wait, because the text may have been destroyed in the meantime.
    if (text) {
        text->GetSceneObject().SetActive(false);
    }
}

}  // namespace

TutorialRunModifier::TutorialRunModifier(engine::Ref<engine::Text> validatedObstacles,
                                         engine::Ref<engine::SceneObject> side, engine::Ref<engine::SceneObject> up,
                                         engine::Ref<engine::SceneObject> down)
    : tutorialValidatedObstacles(std::move(validatedObstacles)),
      sideSlideTuto(std::move(side)),
      upSlideTuto(std::move(up)),
      downSlideTuto(std::move(down)) {}

// The event handlers capture this, so they must be removed before the object goes away.
TutorialRunModifier::~TutorialRunModifier() {
    Unsubscribe();
}

void TutorialRunModifier::ShowCount() {
    if (tutorialValidatedObstacles) {
        tutorialValidatedObstacles->SetText(std::to_string(m_TutorialClearedObstacle) + "/" +
                                            std::to_string(k_ObstacleToClear));
    }
}

void TutorialRunModifier::OnRunStart(GameState& state) {
    // Everything is hidden before the track is checked, so a run without a track shows no tutorial
    // parts at all.
    SetActive(sideSlideTuto, false);
    SetActive(upSlideTuto, false);
    SetActive(downSlideTuto, false);
    if (tutorialValidatedObstacles) {
        tutorialValidatedObstacles->GetSceneObject().SetActive(false);
    }
    _state = &state;
    _trackManager = state.trackManager;
    if (!_trackManager) {
        return;
    }
    _trackManager->SetIsTutorial(true);
    if (tutorialValidatedObstacles) {
        tutorialValidatedObstacles->GetSceneObject().SetActive(true);
    }
    ShowCount();
    m_DisplayTutorial = true;
    // Drops the handlers of an earlier start on the same track; otherwise their ids would be
    // overwritten and each event would be handled twice.
    Unsubscribe();
    _newSegmentAction = _trackManager->NewSegmentCreated.Add([this](TrackSegment& segment) { OnNewSegment(segment); });
    _currentSegmentChangedAction =
        _trackManager->CurrentSegmentChanged.Add([this](TrackSegment& segment) { OnCurrentSegmentChanged(segment); });
}

// Can run more than once, at the tutorial's end and again in the destructor, so the ids go back to
// 0 after removal.
void TutorialRunModifier::Unsubscribe() {
    if (_trackManager) {
        _trackManager->NewSegmentCreated.Remove(_newSegmentAction);
        _trackManager->CurrentSegmentChanged.Remove(_currentSegmentChangedAction);
    }
    _newSegmentAction = _currentSegmentChangedAction = 0;
}

void TutorialRunModifier::OnNewSegment(TrackSegment& segment) {
    // Only the first segment created between two steps is marked; later ones must not replace it.
    // Zone 0 is left out because the first step counts from the start of the run and needs no
    // mark.
    if (_trackManager->CurrentZone() != 0 && !m_CountObstacles && !m_NextValidSegment) {
        m_NextValidSegment = &segment;
    }
}

void TutorialRunModifier::OnCurrentSegmentChanged(TrackSegment& segment) {
    // Obstacle positions belong to one segment, so the index restarts on every change, even when
    // the rest is skipped.
    m_CurrentSegmentObstacleIndex = 0;
    if (m_CountObstacles || m_NextValidSegment != &segment) {
        return;
    }
    // The level rises here, on entering the new zone's segment, and not when the previous step is
    // cleared.
    if (CharacterInputController* controller = _state != nullptr ? _state->Controller() : nullptr) {
        controller->currentTutorialLevel += 1;
    }
    m_NextValidSegment.Reset();
    m_CountObstacles = true;
    m_DisplayTutorial = true;
    ShowCount();
}

void TutorialRunModifier::OnRunTick(GameState& state) {
    CharacterInputController* controller = state.Controller();
    if (!_trackManager || _trackManager->Segments().empty() || controller == nullptr) {
        return;
    }
    // Audio paused with no validation pending means the hint's move has been made. The run
    // resumes, and clearing m_DisplayTutorial keeps the hint from coming back before the same
    // obstacle.
    if (engine::AudioListener::Pause() && !controller->tutorialWaitingForValidation) {
        m_DisplayTutorial = false;
        DisplayTutorial(false, state);
    }
    TrackSegment* segment = _trackManager->CurrentSegment();
    // A length of zero would break the division below.
    if (segment == nullptr || segment->WorldLength() <= 0.0f) {
        return;
    }
    float ratio = _trackManager->CurrentSegmentDistance() / segment->WorldLength();
    auto index = static_cast<std::size_t>(m_CurrentSegmentObstacleIndex);
    // Past the last obstacle the largest float is used, so neither comparison below can be true
    // until the next segment.
    float next = index < segment->obstaclePositions.size() ? segment->obstaclePositions[index]
                                                           : std::numeric_limits<float>::max();
    // Both values are fractions of the segment's length. With an obstacle at 0.5, the hint shows
    // once the ratio exceeds 0.4, and the obstacle counts as passed above 0.55.
    if (m_CountObstacles && ratio > next + 0.05f) {
        PassObstacle(state);
    } else if (ratio > next - 0.1f && m_DisplayTutorial) {
        DisplayTutorial(true, state);
    }
}

void TutorialRunModifier::PassObstacle(GameState& state) {
    m_CurrentSegmentObstacleIndex += 1;
    CharacterInputController* controller = state.Controller();
    CharacterCollider* collider = controller->characterCollider.Get();
    // A touched obstacle is passed but not counted, and the count is kept: clear, hit, clear,
    // clear gives 1, 1, 2, 3. The hit flag is then lowered so that it speaks only for the next
    // obstacle.
    if (collider == nullptr || !collider->tutorialHitObstacle()) {
        m_TutorialClearedObstacle += 1;
        ShowCount();
    }
    if (collider != nullptr) {
        collider->SetTutorialHitObstacle(false);
    }
    if (m_TutorialClearedObstacle != k_ObstacleToClear) {
        return;
    }
    // Counting stops and the mark is emptied before the zone changes, so that OnNewSegment can
    // accept the new zone's first segment.
    m_NextValidSegment.Reset();
    m_TutorialClearedObstacle = 0;
    m_CountObstacles = false;
    _trackManager->ChangeZone();
    if (tutorialValidatedObstacles) {
        // The level still names the finished step here. The message replaces the count until
        // ShowCount runs again at the next step.
        tutorialValidatedObstacles->SetText(StepPassedMessage(controller->currentTutorialLevel));
    }
    if (_trackManager->CurrentZone() == 0) {
        // Level 3 is the end mark that sends DisplayTutorial down its closing branch.
        controller->currentTutorialLevel = 3;
        DisplayTutorial(false, state);
    }
}

void TutorialRunModifier::DisplayTutorial(bool value, GameState& state) {
    if (value) {
        state.Pause(false, true);
    } else {
        state.Resume(false, true);
    }
    CharacterInputController* controller = state.Controller();
    if (controller == nullptr) {
        return;
    }
    const engine::Ref<engine::SceneObject>* hints[] = {&sideSlideTuto, &upSlideTuto, &downSlideTuto};
    std::int32_t level = controller->currentTutorialLevel;
    // Levels 0, 1 and 2 pick the side, up and down hints. The step's input is released on showing
    // and on hiding alike and is not locked again here, so moves already learned stay available.
    if (level >= 0 && level <= 2) {
        SetActive(*hints[level], value);
        controller->releaseInput[static_cast<std::size_t>(level)] = true;
        controller->tutorialWaitingForValidation = value;
        return;
    }
    if (level != 3) {
        return;
    }
    for (const auto* hint : hints) {
        SetActive(*hint, false);
    }
    if (tutorialValidatedObstacles) {
        tutorialValidatedObstacles->GetSceneObject().SetActive(true);
        // The routine holds its own reference to the text and uses nothing of this modifier during
        // its 3000 ms.
        state.StartRoutine(HideAfter(tutorialValidatedObstacles, 3000));
    }
    controller->tutorialWaitingForValidation = value;
    // The handlers go before the state is told, and nothing in this object is used after
    // FinishTutorial returns; keep that call last.
    Unsubscribe();
    state.FinishTutorial();
}

}  // namespace game
