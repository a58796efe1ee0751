/*
 * Checks the music player with real scene objects and sources, advancing frames through the
 * fixture's Step. NewPlayer builds a player with four stems, and the tests then read volumes,
 * positions and pool counts. The countdown sound and the button trigger are covered here too, the
 * latter because it depends on when the music player appears. The step counts fit a frame of about
 * 1/30 s.
 */
#include "services/audio/game/MusicPlayer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/assets/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/RunnerTestSupport.h"
#include "game/runner/lives/Pursuer.h"
#include "game/runner/track/TrackManager.h"
#include "services/audio/AudioTestFixture.h"
#include "services/audio/game/ButtonAudioTrigger.h"
#include "services/audio/game/CountdownSound.h"

namespace game {
namespace {

using Stage = MusicPlayer::BGMStage;

class MusicPlayerTest : public audio::testing::AudioTest {
protected:
    // The button test loads components by type name from a scene document, so the types are
    // registered before a test body runs.
    MusicPlayerTest() { testing::RegisterAllTypes(); }

    // Stems: 0 the theme (Normal), then Normal, Glitch and GameOver layers.
    MusicPlayer& NewPlayer() {
        engine::SceneObject& object = engine::SceneObject::Create("Music");
        // Kept inactive while it is built, so that the player does not wake and start before its
        // stems exist.
        object.SetActive(false);
        MusicPlayer& player = object.AddComponent<MusicPlayer>();
        for (Stage stage : {Stage::Normal, Stage::Normal, Stage::Glitch, Stage::GameOver}) {
            engine::SceneObject& stemObject = engine::SceneObject::Create("Stem", &object.GetTransform());
            MusicPlayer::Stem stem;
            stem.source = engine::Ref<engine::AudioSource>(&stemObject.AddComponent<engine::AudioSource>());
            stem.clip = Clip(4.0f);
            stem.stage = stage;
            player.stems.push_back(stem);
        }
        object.SetActive(true);
        return player;
    }

    float Volume(const MusicPlayer& player, std::size_t stem) const { return player.stems[stem].source->Volume(); }
};

// One step is shorter than the 50 ms delay, so the stems are playing but still silent; two more
// steps pass it. The 0.1f is the default maxVolume.
TEST_F(MusicPlayerTest, AfterARestartOnlyNormalStemsPlayOnceFiftyMillisecondsHavePassed) {
    MusicPlayer& player = NewPlayer();
    Step();
    ASSERT_EQ(MusicPlayer::instance(), &player);
    ASSERT_NE(player.AudioService(), nullptr);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(player.stems[i].source->IsPlaying());
        EXPECT_FLOAT_EQ(Volume(player, i), 0.0f) << "silent at first";
    }
    Step(2);
    EXPECT_FLOAT_EQ(Volume(player, 0), 0.1f);
    EXPECT_FLOAT_EQ(Volume(player, 1), 0.1f);
    EXPECT_FLOAT_EQ(Volume(player, 2), 0.0f);
    EXPECT_FLOAT_EQ(Volume(player, 3), 0.0f);
    EXPECT_FLOAT_EQ(PlayerData::instance()->masterVolume, 1.0f);
}

// WarmUp and Pursuing both map to the Normal stage, so stems 0 and 1 stay audible across them;
// LastHit leaves only stem 2 and GameOver only stem 3.
TEST_F(MusicPlayerTest, EachPursuerStageMakesOnlyItsStemsAudible) {
    MusicPlayer& player = NewPlayer();
    Step(3);
    struct Case {
        PursuerStates state;
        std::vector<float> volumes;
    };
    for (const Case& c : {Case{PursuerStates::WarmUp, {0.1f, 0.1f, 0.0f, 0.0f}},
                          Case{PursuerStates::Pursuing, {0.1f, 0.1f, 0.0f, 0.0f}},
                          Case{PursuerStates::LastHit, {0.0f, 0.0f, 0.1f, 0.0f}},
                          Case{PursuerStates::GameOver, {0.0f, 0.0f, 0.0f, 0.1f}}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        std::optional<Pursuer::BGMStage> stage = Pursuer::StageOf(c.state);
        ASSERT_TRUE(stage);
        // The pursuer has its own stage enum, so this cast relies on both enums using the same
        // numbers.
        player.UpdateVolumes(static_cast<Stage>(*stage));
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(Volume(player, i), c.volumes[i]) << "stem " << i;
        }
    }
}

TEST_F(MusicPlayerTest, TheRunThemeLoopsInsideItsWindow) {
    MusicPlayer& player = NewPlayer();
    player.SetStem(0, Clip(100.0f), MusicPlayer::BackgroundMusicCustomLoop);
    // SetStem alone does not touch the source; the restart gives it the clip and clears its loop
    // flag.
    player.RestartAllStems();
    Step();
    engine::AudioSource& theme = *player.stems[0].source;
    EXPECT_FALSE(theme.Loop()) << "a stem with a window does not loop its clip";
    // Two steps of 1/30 s bring 93.65 to about 93.717, past the jump point of 93.702. The jump
    // itself comes in the next frame's Update, and that frame's playback explains the tolerance of
    // 0.04.
    theme.SetTime(93.65f);
    Step(2);
    EXPECT_GT(theme.Time(), 93.702f);
    Step();
    EXPECT_NEAR(theme.Time(), 12.363f, 0.04f) << "93.702 s reached: back to the window's start";
    EXPECT_TRUE(theme.IsPlaying());
    EXPECT_TRUE(player.stems[1].source->Loop());
}

// With four stems, index 5 is out of range: nothing is stored, GetStem returns null and stem 0
// keeps its own clip.
TEST_F(MusicPlayerTest, StemsOutsideTheArrayAreRefused) {
    MusicPlayer& player = NewPlayer();
    auto clip = Clip(1.0f);
    player.SetStem(5, clip, std::nullopt);
    EXPECT_EQ(player.GetStem(5), nullptr);
    EXPECT_NE(player.GetStem(0), clip);
}

// The second player finds a live instance in Awake, so the instance must still be the first after
// the step.
TEST_F(MusicPlayerTest, ALaterCopyDestroysItself) {
    MusicPlayer& first = NewPlayer();
    NewPlayer();
    Step();
    EXPECT_EQ(MusicPlayer::instance(), &first);
}

// The object hides after 0.5 + 1.0 = 1.5 s, about 45 steps. After 44 it must still be shown and
// sounding; three more leave room for rounding in the summed frame times.
TEST_F(MusicPlayerTest, TheCountdownSoundPlaysToItsEndBeforeItsObjectHides) {
    engine::SceneObject& object = engine::SceneObject::Create("Countdown");
    object.SetActive(false);
    // The clip is set before activation because OnEnable reads its length to work out when to
    // hide.
    object.AddComponent<engine::AudioSource>().SetClip(Clip(1.0f));
    object.AddComponent<CountdownSound>();
    object.SetActive(true);
    engine::AudioSource& source = *object.GetComponent<engine::AudioSource>();
    Step(44);  // the half-second delay and all but the last frame of the clip
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(source.IsPlaying()) << "still sounding";
    Step(3);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(source.Time(), 0.0f) << "the clip had ended, not been cut, when the object hid";
}

TEST_F(MusicPlayerTest, ButtonClicksBeforeTheMusicPlayerPlayNothingAndAfterItEachPlaysItsOwnEffect) {
    engine::Assets::AddDocument("test/audio/tick", {{"type", "AudioClip"}, {"fields", {{"length", 0.3}}}});
    engine::Assets::AddDocument("test/audio/click", {{"type", "SimpleAudioEventData"}, {"fields", {{"_clip", "test/audio/tick"}}}});
    engine::Assets::AddDocument(
        "scenes/TriggerTest",
        nlohmann::json::parse(R"({"type": "Scene", "objects": [{"id": "ui", "name": "Ui", "components": [
            {"type": "Button"},
            {"type": "ButtonAudioTrigger", "fields": {"_button": {"ref": "ui"}, "_audioData": "test/audio/click"}}]}]})"));
    engine::SceneManager::LoadSceneNow("TriggerTest");
    Step();
    engine::Button* button = engine::SceneManager::FindFirstObjectOfType<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->OnClick().Invoke();
    // The click above found no service and was skipped; the trigger keeps its subscription for the
    // clicks below.
    EXPECT_EQ(engine::SceneManager::FindFirstObjectOfType<ButtonAudioTrigger>()->AudioService(), nullptr);

    MusicPlayer& player = NewPlayer();
    Step();
    audio::AudioPoolController& pool = *player.AudioService()->PoolController();
    // Counted after the player has started, so that only the clicks can change it.
    const int inactive = pool.Pool().CountInactive();
    // Both clicks fall in the same frame, so the second effect needs a source of its own.
    button->OnClick().Invoke();
    button->OnClick().Invoke();
    EXPECT_EQ(pool.Pool().CountInactive(), inactive - 2) << "two overlapping effects";
    // About one second, well beyond the 0.3 s clip, so both sources must be back in the pool.
    Step(31);
    EXPECT_EQ(pool.Pool().CountInactive(), inactive);
}

}  // namespace
}  // namespace game
