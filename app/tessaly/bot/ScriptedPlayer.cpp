/*
 * Turns the track's state into arrow keys and a report for each run. Update drives it: the first
 * frame the track moves opens a run, later frames count, note the track, and may plan a move, and
 * a stop closes the run unless the tutorial is waiting for one. LookAhead rebuilds the lanes from
 * the scene whenever a move is planned, so no obstacle is remembered between frames. Between
 * frames live the report, the random generator, the lapse timer and the settle counter that holds
 * back the next key.
 */
#include "app/tessaly/bot/ScriptedPlayer.h"

#include <algorithm>
#include <chrono>  // the report's wall time
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/obstacles/Missile.h"
#include "game/runner/obstacles/Obstacle.h"
#include "game/runner/obstacles/PatrollingObstacle.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"

namespace tessaly::bot {
namespace {

// Steady time does not jump when the system clock is changed; only the difference of two readings
// means something.
std::int64_t WallMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

game::CharacterInputController* ControllerOf(const game::TrackManager& track) {
    engine::SceneObject* runner = track.characterController.Get();
    return runner ? runner->GetComponent<game::CharacterInputController>() : nullptr;
}

}  // namespace

void ScriptedPlayer::Configure(std::int64_t seed, std::int32_t runs) {
    m_Seed = seed;
    m_Runs = runs;
    m_Random.seed(static_cast<std::uint64_t>(seed));
}

void ScriptedPlayer::Update() {
    game::TrackManager* track = game::TrackManager::Instance();
    if (track == nullptr) {
        return;
    }
    if (!track->IsMoving()) {
        game::CharacterInputController* controller = ControllerOf(*track);
        // A stopped track is either a tutorial pause or the end of a run. The life check makes a
        // death during the tutorial end the run instead of waiting on a hint.
        if (m_InRun && controller != nullptr && controller->tutorialWaitingForValidation &&
            controller->LifeController.CurrentLife() > 0) {
            ShowHintedMove(*track, *controller);
            return;
        }
        if (m_InRun) {
            EndRun(*track);
        }
        return;
    }
    if (!m_InRun) {
        BeginRun(*track);
    }
    ++m_Report.frames;
    // Done before the lapse check, so a segment placed while the player looks away is still noted.
    NoteTrack(*track);
    if (Distracted(engine::Time::DeltaTime())) {
        return;
    }
    if (game::CharacterInputController* controller = ControllerOf(*track)) {
        Play(*track, *controller);
    }
}

void ScriptedPlayer::NoteTrack(const game::TrackManager& track) {
    const std::vector<engine::Ref<game::TrackSegment>>& segments = track.Segments();
    // Only the newest segment is compared, so at most one is folded in per frame.
    if (m_SegmentsNoted == k_TrackSegments || segments.empty() || !segments.back() ||
        segments.back() == m_LastSegment) {
        return;
    }
    m_LastSegment = segments.back();
    ++m_SegmentsNoted;
    const game::TrackSegment& segment = *segments.back().Get();
    std::string key = segment.GetSceneObject().Name();
    // The mark makes a mirrored segment hash differently from the same one unmirrored.
    key += segment.GetTransform().LocalScale().x < 0.0f ? '<' : '>';
    for (char c : key) {
        // The cast keeps characters above 127 from sign-extending into the upper bits; the product
        // wraps at 32 bits by design of the hash.
        m_Report.track = (m_Report.track ^ static_cast<unsigned char>(c)) * 16777619U;
    }
}

void ScriptedPlayer::OnDestroy() {
    Unsubscribe();
}

void ScriptedPlayer::BeginRun(game::TrackManager& track) {
    m_InRun = true;
    // A fresh report also restores the hash's starting value, so it has to come before the other
    // fields are filled.
    m_Report = RunReport{};
    m_LastSegment.Reset();
    m_SegmentsNoted = 0;
    m_Report.run = m_RunsDone + 1;
    m_Report.seed = m_Seed;
    m_StartWall = WallMicros();
    m_LapseLeft = 0.0f;
    // Drops a listener left from an earlier run before m_Collider and its id are overwritten;
    // otherwise hits could count twice.
    Unsubscribe();
    game::CharacterInputController* controller = ControllerOf(track);
    game::CharacterCollider* collider = controller ? controller->characterCollider.Get() : nullptr;
    if (collider == nullptr) {
        engine::Log::Warning("scripted player: the runner has no collider, hits go uncounted");
        return;
    }
    m_Collider = collider;
    // The listener holds a bare pointer to this component, which is why OnDestroy has to remove
    // it.
    m_HitListener = collider->Hit.Add([this](bool) { ++m_Report.hits; });
}

void ScriptedPlayer::EndRun(game::TrackManager& track) {
    m_InRun = false;
    Unsubscribe();
    m_Report.score = track.Score();
    m_Report.distance = track.WorldDistance();
    if (game::CharacterInputController* controller = ControllerOf(track)) {
        m_Report.coins = controller->coins();
        m_Report.premia = controller->premium();
    }
    m_Report.wallMs = static_cast<double>(WallMicros() - m_StartWall) / 1000.0;
    // Counted before the event and the Finished check, so listeners reading RunsDone see this run
    // included.
    ++m_RunsDone;
    std::printf("%s\n", m_Report.ToJsonLine().c_str());
    // Pushes the line out at once, so a program reading the output through a pipe gets it as the
    // run ends.
    std::fflush(stdout);
    RunEnded.Invoke(m_Report);
    if (Finished()) {
        engine::Application::Quit();
    }
}

void ScriptedPlayer::Unsubscribe() {
    // The collider may have gone with its scene, so the reference is checked first; an id of 0
    // means nobody is subscribed. Clearing both below makes a second call harmless.
    if (game::CharacterCollider* collider = m_Collider.Get(); collider != nullptr && m_HitListener != 0) {
        collider->Hit.Remove(m_HitListener);
    }
    m_Collider = nullptr;
    m_HitListener = 0;
}

int ScriptedPlayer::ClearestSide(const Lane (&lanes)[k_Lanes], int lane, float seconds) {
    int clearest = -1;
    // The time until the first obstacle of a lane; an empty lane is the clearest of all.
    const auto clearFor = [&lanes](int side) {
        return lanes[side].count == 0 ? std::numeric_limits<float>::infinity() : lanes[side].soonest[0].seconds;
    };
    for (int side : {lane - 1, lane + 1}) {
        if (side < 0 || side >= k_Lanes || !lanes[side].ClearFor(seconds)) {
            continue;
        }
        // The comparison is strict and the left side is tried first, so left wins a tie.
        if (clearest < 0 || clearFor(side) > clearFor(clearest)) {
            clearest = side;
        }
    }
    return clearest;
}

void ScriptedPlayer::Press(engine::KeyCode key) {
    engine::Input::QueueKeyTap(key);
    // The next two calls to Play only count down, which keeps one obstacle from drawing a second
    // key before the first one shows.
    m_SettleFrames = k_SettleFrames;
}

void ScriptedPlayer::Play(game::TrackManager& track, game::CharacterInputController& controller) {
    if (m_SettleFrames > 0) {
        --m_SettleFrames;
        return;
    }
    if (!controller.IsRunning() || controller.IsChangingLane() || controller.flying()) {
        return;
    }
    Lane lanes[k_Lanes];
    LookAhead(track, lanes);
    const int lane = controller.CurrentLane();
    if (lane < 0 || lane >= k_Lanes) {
        return;
    }
    // A lane change takes a while at the controller's lane speed; a jump or a slide covers a
    // stretch of track that grows with the speed, best centred on the obstacle, so it waits
    // until the obstacle is close. A key pressed now moves the runner a frame later.
    const float speed = std::max(track.Speed(), 1.0f);
    const float stretch = 1.0f + track.SpeedRatio();
    const float laneSeconds = controller.laneChangeSpeed > 0.0f ? track.laneOffset / controller.laneChangeSpeed : 1.0f;
    // With a lane change of 0.1 s at speed 15 this gives 0.35 + 0.1 + 1.5 / 15 = 0.55 s.
    const float dodgeSeconds = reactionTime + laneSeconds + reactionMargin / speed;
    const Lane& here = lanes[lane];
    if (here.ClearFor(dodgeSeconds)) {
        return;
    }
    const float lag = speed * engine::Time::DeltaTime();
    const float jump = controller.jumpLength * stretch;
    const float slide = controller.slideLength * stretch;
    const auto moveOver = [&](const Threat& threat) { return threat.jumpable ? jump : slide; };
    // Over or under the first obstacle, with room after it for the next move.
    const auto passable = [&](const Lane& view) {
        // An empty lane holds a default threat that can be neither jumped nor slid under, so it is
        // reported as not passable.
        const Threat& first = view.soonest[0];
        if (!first.jumpable && !first.slidable) {
            return false;
        }
        // With a move 6 m long and the first obstacle at 8 m, the second has to be beyond 15.5 m:
        // 8 + 6 + 1.5.
        return view.count < 2 || view.soonest[1].distance - first.distance > moveOver(first) + reactionMargin;
    };
    const auto step = [&](int side) {
        Press(side < lane ? engine::KeyCode::LeftArrow : engine::KeyCode::RightArrow);
    };
    const auto overOrUnder = [&](const Threat& first) {
        // For a 6 m jump at speed 15 and frames of 0.02 s the lag is 0.3 m, so the key goes out
        // once the obstacle is within 3.3 m.
        if (first.distance - lag > moveOver(first) * 0.5f) {
            return;  // not yet
        }
        Press(first.jumpable ? engine::KeyCode::UpArrow : engine::KeyCode::DownArrow);
    };

    // Best: a lane next to this one that stays clear while the runner gets there.
    if (const int side = ClearestSide(lanes, lane, dodgeSeconds + reactionMargin / speed); side >= 0) {
        step(side);
        return;
    }
    // Mid-jump or mid-slide only a lane change helps.
    if (controller.IsJumping() || controller.IsSliding()) {
        return;
    }
    if (passable(here)) {
        overOrUnder(here.soonest[0]);
        return;
    }
    // Then a lane next to this one whose first obstacle can be passed, if there is time to
    // get there first.
    for (int side : {lane - 1, lane + 1}) {
        if (side >= 0 && side < k_Lanes && passable(lanes[side]) &&
            lanes[side].soonest[0].seconds > laneSeconds + reactionTime) {
            step(side);
            return;
        }
    }
    // Last resort: the move is made even though too little room follows it. An obstacle that
    // allows neither move gets no key.
    const Threat& first = here.soonest[0];
    if (first.jumpable || first.slidable) {
        overOrUnder(first);
    }
}

void ScriptedPlayer::ShowHintedMove(game::TrackManager& track, game::CharacterInputController& controller) {
    // The tutorial freezes before an obstacle until the move its step teaches is made: a lane
    // change, a jump, then a slide. Once now and then, as a person reads the hint first.
    if (++m_HintFrames % k_HintFrames != 0) {
        return;
    }
    switch (controller.currentTutorialLevel) {
    case 0: {
        Lane lanes[k_Lanes];
        LookAhead(track, lanes);
        const int lane = controller.CurrentLane();
        // Left is taken when that lane is empty, or from the rightmost lane where there is no
        // other way; otherwise right.
        const bool leftClear = lane > 0 && lanes[lane - 1].count == 0;
        Press(leftClear || lane == k_Lanes - 1 ? engine::KeyCode::LeftArrow
                                                                    : engine::KeyCode::RightArrow);
        break;
    }
    case 1:
        Press(engine::KeyCode::UpArrow);
        break;
    case 2:
        Press(engine::KeyCode::DownArrow);
        break;
    default:
        break;
    }
}

// Inserts in order of arrival time; equal times keep the order they were added in. With 1, 2, 3
// and 4 s held, adding 2.5 puts it third, moves 3 to the end and drops 4. A threat later than a
// full list is ignored.
void ScriptedPlayer::Lane::Add(const Threat& threat) {
    int at = count;
    while (at > 0 && soonest[at - 1].seconds > threat.seconds) {
        --at;
    }
    if (at >= k_Kept) {
        return;
    }
    for (int i = std::min(count, k_Kept - 1); i > at; --i) {
        soonest[i] = soonest[i - 1];
    }
    soonest[at] = threat;
    count = std::min(count + 1, k_Kept);
}

void ScriptedPlayer::LookAhead(game::TrackManager& track, Lane (&lanes)[k_Lanes]) {
    // Cleared before any early return, so without a runner the lanes come back empty and read as
    // clear.
    for (Lane& view : lanes) {
        view = Lane{};
    }
    engine::SceneObject* runner = track.characterController.Get();
    if (runner == nullptr) {
        return;
    }
    const engine::Transform& origin = runner->GetTransform();
    for (const engine::Ref<game::TrackSegment>& segmentRef : track.Segments()) {
        game::TrackSegment* segment = segmentRef.Get();
        engine::Transform* root = segment ? segment->objectRoot.Get() : nullptr;
        if (root == nullptr) {
            continue;
        }
        for (engine::Transform* child : root->Children()) {
            engine::SceneObject& object = child->GetSceneObject();
            // The cheap question first: a hidden child is passed over without looking for its
            // obstacle among its components.
            if (!object.ActiveInHierarchy()) {
                continue;
            }
            game::Obstacle* obstacle = object.GetComponent<game::Obstacle>();
            if (obstacle == nullptr) {
                continue;
            }
            // In the runner's own space z is the distance ahead and x the offset sideways.
            engine::Vector3 local = origin.InverseTransformPoint(child->Position());
            // An obstacle up to half a metre behind still counts. Its time is negative, so its
            // lane cannot pass as clear.
            if (local.z < -0.5f) {
                continue;
            }
            float closing = track.Speed();
            if (const auto* missile = dynamic_cast<const game::Missile*>(obstacle); missile && missile->IsMoving()) {
                closing += game::Missile::k_Speed;
            }
            const Threat seen{local.z, local.z / std::max(closing, 1.0f), obstacle->Jumpable(), obstacle->Slidable()};
            // One lane offset to the left gives 0, straight ahead 1, one to the right 2.
            int first = static_cast<int>(std::lround(local.x / track.laneOffset)) + 1;
            int last = first;
            const auto* patrol = dynamic_cast<const game::PatrollingObstacle*>(obstacle);
            // What cannot be dodged is entered on all lanes, so changing lane never looks like a
            // way round it.
            if (!obstacle->Dodgeable() || (patrol != nullptr && patrol->IsPatrolling())) {
                first = 0;
                last = k_Lanes - 1;
            }
            // The bounds keep the index within the array; an obstacle beyond the outer lanes gives
            // an empty range and is left out.
            for (int lane = std::max(first, 0); lane <= std::min(last, k_Lanes - 1); ++lane) {
                lanes[lane].Add(seen);
            }
        }
    }
}

bool ScriptedPlayer::Distracted(float deltaTime) {
    // One draw every frame of the run, so the same run draws the same lapses.
    const double draw = Draw();
    if (m_LapseLeft > 0.0f) {
        m_LapseLeft -= deltaTime;
        return true;
    }
    // The chance is scaled by the frame's length: at 0.02 s a frame it is 0.08 * 0.02 = 0.0016, so
    // the rate per second stays about the same at other frame rates.
    if (draw < static_cast<double>(lapseChance * deltaTime)) {
        m_LapseLeft = lapseSeconds;
        return true;
    }
    return false;
}

double ScriptedPlayer::Draw() {
    // From the raw 64 bits, so the same seed draws the same on every standard library.
    return static_cast<double>(m_Random() >> 11) * 0x1.0p-53;
}

}  // namespace tessaly::bot
