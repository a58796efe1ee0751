#pragma once
// ScriptedPlayer: plays the game headless as a person would, by queuing arrow keys into the
// engine's input. Each frame it looks at the obstacles hanging from the track's live segments
// and sorts them into lanes relative to the runner. When one on its lane comes within its
// reaction time it changes to a lane that stays clear, or else jumps or slides when the
// obstacle lets it and nothing right behind leaves too little room, or else heads for a lane
// where that works. It is good but not perfect: now and then it looks away for a moment,
// drawn from a generator of its own so the game's randomness stays the game's, and so it
// dies by itself sooner or later.
//
// It also keeps the run's tally (frames, hits) and, when the track stops after having moved,
// hands a RunReport to RunEnded and counts the run; after the last one the game quits.

#include <cstdint>
#include <random>

#include "app/tessaly/bot/RunReport.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {
class CharacterCollider;
class CharacterInputController;
class TrackManager;
class TrackSegment;
}  // namespace game

namespace tessaly::bot {

class ScriptedPlayer : public engine::Component {
public:
    // Seconds it takes to react, at the current speed, plus a margin in metres.
    float reactionTime = 0.35f;
    float reactionMargin = 1.5f;
    // Now and then it looks away for a moment: the chance of a lapse per second of the run,
    // and how long one lasts.
    float lapseChance = 0.08f;
    float lapseSeconds = 0.5f;

    // Before the first frame: the seed of its own generator (printed in every report) and
    // the runs to play before the game quits (0: never quits).
    void Configure(std::int64_t seed, std::int32_t runs);
    std::int32_t RunsDone() const { return m_RunsDone; }
    bool Finished() const { return m_Runs > 0 && m_RunsDone >= m_Runs; }

    engine::Event<const RunReport&> RunEnded;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Threat {
        float distance = 0.0f;
        float seconds = 0.0f;  // until it reaches the runner, at the speed they close in
        bool jumpable = false;
        bool slidable = false;
    };
    // The obstacles coming on one lane, soonest first; a few are enough to plan by.
    struct Lane {
        static constexpr int k_Kept = 4;
        Threat soonest[k_Kept];
        int count = 0;

        void Add(const Threat& threat);
        // Nothing reaches the runner on this lane within the given time.
        bool ClearFor(float seconds) const { return count == 0 || soonest[0].seconds > seconds; }
    };
    static constexpr int k_Lanes = 3;
    static constexpr int k_HintFrames = 20;
    // A key reaches the controller at the next frame's input, and the controller may update
    // before or after this component there: until then the move does not show.
    static constexpr int k_SettleFrames = 2;
    static constexpr int k_TrackSegments = 10;

    void BeginRun(game::TrackManager& track);
    // Folds a segment the track placed since the last frame into the report's track number,
    // up to the first k_TrackSegments of the run: what every run lays, however far it goes.
    void NoteTrack(const game::TrackManager& track);
    void EndRun(game::TrackManager& track);
    void Play(game::TrackManager& track, game::CharacterInputController& controller);
    void Press(engine::KeyCode key);
    // The lane beside `lane` that nothing reaches within `seconds`, the one clear for longer
    // when both are; -1 for none.
    static int ClearestSide(const Lane (&lanes)[k_Lanes], int lane, float seconds);
    void ShowHintedMove(game::TrackManager& track, game::CharacterInputController& controller);
    // What comes on each lane. A patroller sweeps across, so it stands on every lane; a
    // missile in flight closes in faster.
    void LookAhead(game::TrackManager& track, Lane (&lanes)[k_Lanes]);
    bool Distracted(float deltaTime);
    double Draw();
    void Unsubscribe();

    std::mt19937_64 m_Random;
    std::int64_t m_Seed = 0;
    std::int32_t m_Runs = 0;
    std::int32_t m_RunsDone = 0;
    bool m_InRun = false;
    RunReport m_Report;
    std::int64_t m_StartWall = 0;
    float m_LapseLeft = 0.0f;
    int m_HintFrames = 0;
    int m_SettleFrames = 0;
    engine::Ref<game::CharacterCollider> m_Collider;
    // Segments are placed at the back and leave from the front, so a new back is a new one.
    engine::Ref<game::TrackSegment> m_LastSegment;
    int m_SegmentsNoted = 0;
    engine::EventId m_HitListener = 0;
};

}  // namespace tessaly::bot
