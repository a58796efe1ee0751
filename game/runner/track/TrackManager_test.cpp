/*
 * Drives whole runs frame by frame and checks the run's rules: speed ramp, score, multiplier,
 * rank, recycling, origin shift, load failures, seeding and second chances. A test makes a track,
 * sets seeds, zones or handlers first, then either uses StartRun or calls Begin itself when the
 * count-down, a failure or a second chance is the point. Private state is reached through the
 * fixture's accessors, such as Move and WorldDistance. Frames last a thirtieth of a second, so 30
 * steps are one second of play. Profile, settings, clock and addressables are shared state, which
 * is why some tests put them back.
 */
#include "game/runner/track/TrackManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/lives/Pursuer.h"
#include "game/runner/track/TrackTestFixture.h"

namespace game {
namespace {

class TrackRunTest : public TrackManagerTest {
protected:
    // The runner as the game scene holds it: the controller's object, the collider's below it,
    // and the pursuer.
    struct Rig {
        CharacterInputController* controller = nullptr;
        CharacterCollider* collider = nullptr;
        Pursuer* pursuer = nullptr;
    };
    // Call it before Begin, since the run start is what hooks the controller, character and
    // pursuer together. Controller and collider must point at each other, and the track needs its
    // own reference to the pursuer.
    Rig Equip(TrackManager& track) {
        Rig rig;
        engine::SceneObject& runner = *track.characterController;
        runner.AddComponent<engine::AudioSource>();
        rig.controller = &runner.AddComponent<CharacterInputController>();
        engine::SceneObject& body = engine::SceneObject::Create("Collider", &runner.GetTransform());
        body.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        body.AddComponent<engine::AudioSource>();
        rig.collider = &body.AddComponent<CharacterCollider>();
        rig.collider->controller = rig.controller;
        rig.controller->characterCollider = rig.collider;
        rig.pursuer = &engine::SceneObject::Create("Pursuer").AddComponent<Pursuer>();
        track._pursuer = rig.pursuer;
        return rig;
    }

    // Raised by handlers that a test adds itself; a test that adds none leaves them at 0.
    int segmentChanges = 0;
    int multiplierUps = 0;
    int multiplierDowns = 0;
};

TEST_F(TrackRunTest, TheSpeedRampsFromMinimumToMaximumInTwentyFiveSecondsAtTheDefaultAcceleration) {
    TrackManager& track = MakeTrack();
    StartRun(track);
    EXPECT_FLOAT_EQ(track.Speed(), 5.0f);
    EXPECT_EQ(track.Multiplier(), 1);

    // 24 seconds at 0.2 per second add 4.8 to the starting 5. The speed ratio is then 4.8 / 5 =
    // 0.96, and 1 + the whole part of 0.96 * 4 gives a multiplier of 4.
    Step(24 * 30);
    EXPECT_NEAR(track.Speed(), 9.8f, 0.01f);
    EXPECT_EQ(track.Multiplier(), 4);
    // One frame more than the last second needs, so the ramp has hit its cap and the speed can be
    // compared exactly.
    Step(31);
    EXPECT_EQ(track.Speed(), 10.0f);
    EXPECT_EQ(track.Multiplier(), 5) << "the multiplier reaches 5 exactly at the top speed";
}

TEST_F(TrackRunTest, TheRunSetsUpReleasesAndTearsDownTheRunnerAndThePursuer) {
    TrackManager& track = MakeTrack();
    // Set ahead of the run start, which passes it on to the controller as cheat invincibility.
    track.invincible = true;
    Rig rig = Equip(track);
    // Begin runs detached from here; the frames that follow let its loads finish and bring it to
    // the count-down, where it waits for CountDownEnded.
    track.Begin().Forget();
    Step(5);
    ASSERT_TRUE(track.IsLoaded());
    EXPECT_EQ(rig.controller->trackManager.Get(), &track);
    ASSERT_NE(track.CharacterInstance(), nullptr);
    EXPECT_EQ(rig.controller->character.Get(), track.CharacterInstance());
    EXPECT_EQ(track.CharacterInstance()->GetTransform().Parent(), &rig.collider->GetTransform());
    EXPECT_TRUE(rig.controller->IsCheatInvincible());
    EXPECT_EQ(rig.pursuer->State(), PursuerStates::WarmUp);
    EXPECT_FALSE(rig.controller->IsRunning()) << "held through the count-down";

    track.CountDownEnded();
    // The waiting routine notices the end of the count-down on its next frame, not inside
    // CountDownEnded.
    Step();
    EXPECT_TRUE(rig.controller->IsRunning());
    // The state after release depends on the lives the runner has: below 2 the pursuer starts in
    // LastHit, otherwise in Pursuing.
    EXPECT_EQ(rig.pursuer->State(),
              rig.controller->LifeController.CurrentLife() < 2 ? PursuerStates::LastHit : PursuerStates::Pursuing);
    rig.controller->LifeController.FatalHit();
    // No frame is stepped in between, so the pursuer must change state within the FatalHit call
    // itself.
    EXPECT_EQ(rig.pursuer->State(), PursuerStates::GameOver) << "the pursuer follows the lives";

    track.StopMove();
    rig.controller->LifeController.OnSecondWind();
    // A non-zero attempt count makes Begin resume the stopped run instead of preparing a new one.
    // That path has finished by the time the call returns, so the checks below need no step.
    track.SetAttempts(1);
    track.Begin().Forget();
    EXPECT_EQ(rig.pursuer->State(), PursuerStates::Pursuing) << "a second wind with the lives restored";
    EXPECT_TRUE(track.IsMoving());

    // End detaches the character from the controller and deactivates the runner's object at once.
    track.End();
    EXPECT_EQ(rig.controller->character.Get(), nullptr);
    EXPECT_FALSE(track.characterController->ActiveSelf());
}

TEST_F(TrackRunTest, TheCountDownOverlayReleasesTheRunnerWhenItEnds) {
    TrackManager& track = MakeTrack();
    // Begin is called directly so that the overlay, and not the test, ends the count-down.
    track.Begin().Forget();
    Step(5);
    ASSERT_TRUE(track.IsLoaded());
    EXPECT_TRUE(track.WaitingInitialCountDown());
    EXPECT_TRUE(CountDownScreen::IsOpen());
    // The limit of 300 frames, ten seconds, turns a count-down that never ends into failed checks
    // instead of an endless loop.
    for (int frame = 0; frame < 10 * 30 && !track.IsMoving(); ++frame) {
        Step();
    }
    EXPECT_FALSE(track.WaitingInitialCountDown());
    EXPECT_TRUE(track.HasStarted());
    EXPECT_TRUE(track.IsMoving());
}

TEST_F(TrackRunTest, ATutorialRunKeepsItsSpeedButStillScores) {
    TrackManager& track = MakeTrack();
    track.SetIsTutorial(true);
    track.tutorialThemeData = ThemeDatabase::GetThemeData(PlayerData::instance()->themes[0]);
    StartRun(track);
    // Three seconds would take an ordinary run to 5.6; here the speed must still be exactly the
    // minimum, while about 15 units of distance go into the score.
    Step(90);
    EXPECT_EQ(track.Speed(), 5.0f);
    EXPECT_GT(track.Score(), 0);
}

TEST_F(TrackRunTest, DistanceTurnsIntoScoreAndTheRemainderCarriesOver) {
    TrackManager& track = MakeTrack();
    StartRun(track);
    track.SetScore(0);
    track.SetMultiplier(2);
    ScoreAccum(track) = 0.5f;
    SegmentDistance(track) = 2.0f;

    // Dividing by the speed makes the move exactly 2.7 units. With the 0.5 already saved up that
    // is 3.2: 3 whole units at multiplier 2 score 6, and 0.2 stays for the next frame.
    Move(track, 2.7f / track.Speed());
    EXPECT_EQ(track.Score(), 6) << "3 whole units at the previous frame's multiplier";
    EXPECT_NEAR(ScoreAccum(track), 0.2f, 1e-4f);
}

TEST_F(TrackRunTest, TheMultiplierStepsWithTheSpeedAndThroughItsModifiers) {
    TrackManager& track = MakeTrack();
    track.MultiplierUp.Add([this] { ++multiplierUps; });
    track.MultiplierDown.Add([this] { ++multiplierDowns; });
    struct Case {
        float speed;
        std::int32_t multiplier;
    };
    // The multiplier is 1 + the whole part of 4 times the speed ratio, so it steps every 1.25 of
    // speed: 6.24 gives 0.992 and stays at 1, while 6.25 gives 1 and moves to 2.
    for (const Case& c :
         std::vector<Case>{{5.0f, 1}, {6.24f, 1}, {6.25f, 2}, {7.5f, 3}, {8.75f, 4}, {9.99f, 4}, {10.0f, 5}}) {
        track.SetSpeed(c.speed);
        UpdateMultiplier(track);
        EXPECT_EQ(track.Multiplier(), c.multiplier) << "at speed " << c.speed;
    }
    // The run was never started, so the multiplier begins at 0: the first update to 1 counts as a
    // rise, followed by those to 2, 3, 4 and 5.
    EXPECT_EQ(multiplierUps, 5);

    // 5 * 2 + 1 is 11, whereas the other order would give (5 + 1) * 2 = 12. The id is kept so this
    // modifier alone can be taken out again.
    engine::EventId doubled = track.modifyMultiply.Add([](std::int32_t m) { return m * 2; });
    track.modifyMultiply.Add([](std::int32_t m) { return m + 1; });
    UpdateMultiplier(track);
    EXPECT_EQ(track.Multiplier(), 11) << "modifiers apply in the order they were added";
    track.modifyMultiply.Remove(doubled);
    track.SetSpeed(5.0f);
    UpdateMultiplier(track);
    EXPECT_EQ(track.Multiplier(), 2);
    // The fall from 11 to 2 raises the event once, however many steps it spans.
    EXPECT_EQ(multiplierDowns, 1);
}

TEST_F(TrackRunTest, TheRankRisesEveryThreeHundredUnitsOutsideTheTutorialOnly) {
    struct Case {
        bool tutorial;
        std::int32_t rank;
        float distance;
        std::int32_t expected;
    };
    // The next rank needs more than (rank + 1) * 300 units: 300 from rank 0, 600 from rank 1. At
    // 2000 units rank 0 still becomes 1 and not more, because a frame raises the rank by one at
    // most.
    for (const Case& c : std::vector<Case>{{false, 0, 299.0f, 0},
                                           {false, 0, 301.0f, 1},
                                           {false, 1, 599.0f, 1},
                                           {false, 1, 601.0f, 2},
                                           {false, 0, 2000.0f, 1},
                                           {true, 0, 2000.0f, 0}}) {
        TrackManager& track = MakeTrack();
        track.SetIsTutorial(c.tutorial);
        track.tutorialThemeData = ThemeDatabase::GetThemeData(PlayerData::instance()->themes[0]);
        StartRun(track);
        // Written after the start, so the start-up frames cannot change the rank under test.
        PlayerData::instance()->rank = c.rank;
        // The step itself moves the runner about 0.17 units, so starting 0.1 short ends the frame
        // just past the case's distance and on the intended side of the threshold.
        WorldDistance(track) = c.distance - 0.1f;
        Step();
        EXPECT_EQ(PlayerData::instance()->rank, c.expected)
            << (c.tutorial ? "tutorial" : "run") << " from rank " << c.rank << " at " << c.distance;
        track.End();
        Step();
    }
}

TEST_F(TrackRunTest, AtMostOneSegmentIsPassedPerFrame) {
    // At speed 5 a frame covers about 0.167 units, more than three of these segments, so passing
    // them in a loop would raise several changes per frame.
    AddSegment("Segments/Tiny", 0.05f);
    SetZones(nlohmann::json::array({{{"length", 1000}, {"prefabList", {"Segments/Tiny"}}}}));
    TrackManager& track = MakeTrack();
    track.CurrentSegmentChanged.Add([this](TrackSegment&) { ++segmentChanges; });
    StartRun(track);
    Step(4);
    EXPECT_EQ(segmentChanges, 4) << "each frame covers three tiny segments but passes one";
}

TEST_F(TrackRunTest, PassedSegmentsAreRecycledOnlyThirtyUnitsBehind) {
    TrackManager& track = MakeTrack();
    track.CurrentSegmentChanged.Add([this](TrackSegment&) { ++segmentChanges; });
    StartRun(track);
    // Kept as a Ref because it turns false once the segment is destroyed, which is how the
    // recycling is observed.
    engine::Ref<TrackSegment> first = track.CurrentSegment();
    while (segmentChanges == 0) {
        Step();
    }
    ASSERT_EQ(PastSegments(track).size(), 1u);
    EXPECT_EQ(PastSegments(track)[0], first);
    // The first segment begins at z 0, so the runner's z is also the distance to its origin. A
    // frame is only about 0.2 units here, so the loop stops short of the removal distance of 30.
    while (track.characterController->GetTransform().Position().z < 29.5f) {
        Step();
    }
    EXPECT_TRUE(first) << "its origin is not yet 30 units behind";
    while (track.characterController->GetTransform().Position().z < 30.5f) {
        Step();
    }
    Step();
    EXPECT_FALSE(first);
    // Each live segment holds one reference to its template: five from the runner onward plus
    // those passed but not yet recycled. A higher count would mean a recycled segment kept its
    // reference.
    EXPECT_EQ(engine::Addressables::ReferenceCount("Segments/Straight"),
              5 + static_cast<int>(PastSegments(track).size()));
}

TEST_F(TrackRunTest, TheWorldShiftsBackWhenTheRunnerIsAHundredUnitsOut) {
    TrackManager& track = MakeTrack();
    StartRun(track);
    float lastZ = 0.0f;
    while (WorldDistance(track) < 120.0f) {
        // Sampled before each step, so the farthest position is caught even though the shift pulls
        // the runner back again. The threshold of 10000 is a squared distance, hence 100 units;
        // the half unit of slack below covers one frame of about 0.28.
        lastZ = std::max(lastZ, track.characterController->GetTransform().Position().z);
        Step();
    }
    EXPECT_LE(lastZ, 100.5f) << "the runner never stands more than a frame past 100 units out";
    engine::Vector3 runner = track.characterController->GetTransform().Position();
    engine::Vector3 point;
    engine::Quaternion rotation;
    // The point comes from the segment and the runner's position from its own transform, so they
    // agree only if both were shifted by the same amount.
    track.CurrentSegment()->GetPointAtInWorldUnit(SegmentDistance(track), point, rotation);
    EXPECT_NEAR(runner.z, point.z, 1e-3f) << "segments and runner moved together";
    EXPECT_LT(runner.z, 30.0f);
}

TEST_F(TrackRunTest, TheRunHoldsWhileNoSegmentIsUnderTheRunner) {
    TrackManager& track = MakeTrack();
    StartRun(track);
    // Set after the start, so the first segments are already there. A load now takes 1000 frames
    // and the test plays 930, so no further segment arrives.
    engine::Addressables::SetCompletionFrames(1000);
    float before = WorldDistance(track);
    Step(30 * 30);
    EXPECT_GT(WorldDistance(track), before);
    float held = WorldDistance(track);
    Step(30);
    EXPECT_EQ(WorldDistance(track), held) << "at the end of the last segment the run waits";
    // The last segment is kept as the current one even though the runner stands at its end.
    EXPECT_EQ(track.Segments().size(), 1u);
}

TEST_F(TrackRunTest, FailedSegmentLoadsAreCountedOutSoTheTrackAheadRecovers) {
    engine::LogCapture log;
    // The address is registered as well, so the failure comes from the load and not from an
    // unknown address.
    engine::Addressables::FailKey("Segments/Broken", "gone");
    AddAddressable("Segments/Broken", "test/broken", {{"type", "Template"}, {"object", {{"name", "Broken"}}}});
    SetZones(nlohmann::json::array({{{"length", 1000}, {"prefabList", {"Segments/Straight", "Segments/Broken"}}}}));
    TrackManager& track = MakeTrack();
    StartRun(track);
    Step(60);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unable to load segment Segments/Broken (gone)"), 1)
        << "a segment that cannot be read is left out, not retried every frame";
    // A failed load has to be taken off the counter again. If it stayed counted, the track would
    // think five were laid and run with fewer ahead.
    EXPECT_EQ(SpawnedSegments(track), static_cast<int>(track.Segments().size()));
    EXPECT_EQ(track.Segments().size(), 5u) << "the track ahead is topped up again";
}

// With no segment it can load the track fails once, for good, instead of retrying every frame.
TEST_F(TrackRunTest, ATrackWithNoLoadableSegmentFailsOnce) {
    struct Case {
        const char* name;
        std::string address;
        nlohmann::json segment;  // the object of the only segment's template
        const char* logged;
    };
    const Case cases[] = {
        {"cannot be read", "Segments/Gone", nullptr, "Unable to load segment Segments/Gone (gone)"},
        {"path of no length", "Segments/Flat", {{"name", "Flat"}, {"components", {{{"type", "TrackSegment"}}}}},
         "Unable to load segment Segments/Flat: its path has no length"},
    };
    // A null segment selects the load that fails; otherwise the template loads and has a
    // TrackSegment, but no path to run along.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        if (c.segment.is_null()) {
            engine::Addressables::FailKey(c.address, "gone");
        }
        AddAddressable(c.address, "test/" + c.address,
                       {{"type", "Template"}, {"object", c.segment.is_null() ? nlohmann::json{{"name", "X"}} : c.segment}});
        SetZones(nlohmann::json::array({{{"length", 1000}, {"prefabList", {c.address}}}}));
        TrackManager& track = MakeTrack();
        int failures = 0;
        track.LoadFailed.Add([&failures] { ++failures; });
        track.Begin().Forget();
        // Three seconds of frames follow the failure, so a retry or a second report would show up
        // in the counts below.
        Step(90);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.logged), 1);
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(track.HasLoadFailed());
        EXPECT_TRUE(track.Segments().empty());
        EXPECT_NE(engine::Application::FirstFault().find("Unable to load any segment"), std::string::npos);
        // Only the first fault is kept, so it is cleared for the next case to be judged by its
        // own.
        engine::Application::Reset();
        // The handler refers to the local failures counter, so the track must be gone before that
        // variable is.
        engine::Destroy(track.GetSceneObject());
        Step();
    }
}

TEST_F(TrackRunTest, ASecondRunStartsItsSegmentCountFromZero) {
    TrackManager& track = MakeTrack();
    StartRun(track);
    // An attempt count of 0 makes the next Begin a fresh run instead of a second chance.
    track.SetAttempts(0);
    engine::Addressables::SetCompletionFrames(3);
    Step(2);  // loads in flight when the run ends
    track.End();
    Step();
    StartRun(track);
    Step(5);
    EXPECT_EQ(track.Segments().size(), 5u);
    // The loads cut off by End never report back, so the new run has to reset the counter itself;
    // a leftover count would leave fewer than five segments ahead.
    EXPECT_EQ(SpawnedSegments(track), 5);
}

// Lays tracks from four equal templates, so a layout is simply the order of their names. As
// neighbours differ, five segments have 4 * 3 * 3 * 3 * 3 = 324 possible orders, which makes a
// chance match between two seeds unlikely.
class TrackSeedTest : public TrackRunTest {
protected:
    TrackSeedTest() {
        const std::vector<std::string> templates = {"Segments/A", "Segments/B", "Segments/C", "Segments/D"};
        for (const std::string& address : templates) {
            AddSegment(address, 10.0f);
        }
        SetZones(nlohmann::json::array({{{"length", 1000}, {"prefabList", templates}}}));
    }
    // The wall clock is shared by the whole process, so the fixed one must not outlive the test.
    ~TrackSeedTest() override { engine::Time::SetWallClock(engine::WallClock::System()); }

    // The segments a run started at `hour` lays first, by template.
    std::vector<std::string> Layout(TrackManager& track, int hour) {
        using namespace std::chrono;
        // The day is fixed and only the hour varies, so two calls with the same hour read the same
        // time.
        engine::Time::SetWallClock(engine::WallClock::Fixed(sys_days{year{2024} / 1 / 2} + hours{hour}, 0));
        std::vector<std::string> names;
        StartRun(track);
        for (const engine::Ref<TrackSegment>& segment : track.Segments()) {
            names.push_back(segment->GetSceneObject().Name());
        }
        // Ends the run so the same track can start another one in the next call.
        track.End();
        Step();
        return names;
    }
};

// The "seed" setting (start-up's --seed) fixes the track; the clock has no say in it then.
TEST_F(TrackSeedTest, TheSeedSettingLaysTheTrackWhateverTheClockSays) {
    // A track seed of -1 leaves the choice to each first attempt, which looks at the setting and
    // then the clock.
    TrackManager& track = MakeTrack(-1);
    engine::Settings::Set("seed", 7);
    const std::vector<std::string> seven = Layout(track, 1);
    engine::Settings::Set("seed", 8);
    const std::vector<std::string> eight = Layout(track, 1);
    // Going through 8 matters: a changed seed restarts the run count, so this is again the first
    // run of seed 7. Two runs in a row under 7 would get different run seeds. The hour differs
    // from the first layout to show that the clock plays no part.
    engine::Settings::Set("seed", 7);
    EXPECT_EQ(Layout(track, 13), seven);
    EXPECT_NE(eight, seven);
}

// A player who gives no seed gets a new track from each start.
TEST_F(TrackSeedTest, WithoutASeedSettingTheClockSeedsEachRun) {
    TrackManager& track = MakeTrack(-1);
    // The order in which the two calls are evaluated is not fixed, but each ends its own run, so
    // either order works.
    EXPECT_NE(Layout(track, 1), Layout(track, 13));
}

TEST_F(TrackRunTest, AMissingCharacterEndsTheSetUpWithAnErrorInsteadOfWaiting) {
    engine::LogCapture log;
    AddAddressable("Characters/Hollow", "test/hollow", {{"type", "Template"}, {"object", {{"name", "Hollow"}}}});
    PlayerData::instance()->characters = {"Characters/Nobody"};
    TrackManager& track = MakeTrack();
    int failures = 0;
    track.LoadFailed.Add([&failures] { ++failures; });
    track.Begin().Forget();
    Step(3);
    // The text stops at the bracket because the reason that follows is not part of the check.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unable to load character Characters/Nobody ("), 1);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(track.HasLoadFailed());
    EXPECT_FALSE(track.TrackReady());
    EXPECT_FALSE(track.IsLoaded());
    EXPECT_FALSE(track.GetSceneObject().ActiveSelf()) << "no segment is spawned";

    // The same track is started again after the failure. This address loads, but its template has
    // no Character, so the handle must be released again, which the reference count shows.
    PlayerData::instance()->characters = {"Characters/Hollow"};
    track.Begin().Forget();
    Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unable to load character Characters/Hollow."), 1)
        << "a template without a character is no character";
    EXPECT_EQ(engine::Addressables::ReferenceCount("Characters/Hollow"), 0);
    EXPECT_EQ(failures, 2);
}

TEST_F(TrackRunTest, AMissingThemeEndsTheSetUpAndLetsGoOfTheCharacter) {
    engine::LogCapture log;
    PlayerData::instance()->themes = {"Nowhere"};
    TrackManager& track = MakeTrack();
    track.Begin().Forget();
    Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unable to load theme Nowhere."), 1);
    EXPECT_TRUE(track.HasLoadFailed());
    EXPECT_FALSE(track.TrackReady());
    // The set-up must give back the character when the theme cannot be found, since no run follows
    // that would release it.
    EXPECT_EQ(engine::Addressables::ReferenceCount(kCharacter), 0);
}

TEST_F(TrackRunTest, ARunStartSetsTheThemeAndFogAndEndLetsGoOfEverything) {
    TrackManager& track = MakeTrack(7);
    StartRun(track);
    EXPECT_EQ(track.CurrentTheme()->themeName, PlayerData::instance()->themes[0]);
    EXPECT_TRUE(engine::RenderSettings::Fog());
    EXPECT_EQ(engine::RenderSettings::FogColor(), engine::Color(0.5f, 0.6f, 0.7f));
    ASSERT_NE(track.CharacterInstance(), nullptr);
    // The count of 1 makes the later 0 meaningful: the character was held during the run and
    // released by its end.
    EXPECT_EQ(engine::Addressables::ReferenceCount(kCharacter), 1);
    track.End();
    Step();
    EXPECT_EQ(engine::Addressables::ReferenceCount(kCharacter), 0) << "the character goes with the run";
    EXPECT_EQ(engine::Addressables::ReferenceCount("Segments/Straight"), 0);
    EXPECT_FALSE(track.TrackReady());
}

TEST_F(TrackRunTest, ASecondChanceKeepsScoreDistanceSpeedAndSegments) {
    TrackManager& track = MakeTrack();
    StartRun(track);
    // Two seconds of play bring score, distance and speed off their starting values, so a reset
    // would be noticed.
    Step(60);
    track.StopMove();
    std::int32_t score = track.Score();
    float distance = track.WorldDistance();
    float speed = track.Speed();
    TrackSegment* current = track.CurrentSegment();

    track.SetAttempts(1);
    // No frame is stepped after this call, so the values must match exactly, and the current
    // segment must be the same object and not a rebuilt one.
    track.Begin().Forget();
    EXPECT_TRUE(track.IsLoaded());
    EXPECT_TRUE(track.IsMoving()) << "no count-down on a second chance";
    EXPECT_EQ(track.Score(), score);
    EXPECT_EQ(track.WorldDistance(), distance);
    EXPECT_EQ(track.Speed(), speed);
    EXPECT_EQ(track.CurrentSegment(), current);
}

}  // namespace
}  // namespace game
