/*
 * Loads small scenes from JSON documents, steps the engine frame by frame and checks what the
 * startup components did. The intro tests count reports and read the logo's alpha to tell the
 * fade's end from the time limit. The StartButton test recreates the profile to see what reached
 * the disk.
 */
#include "game/flow/startup/IntroController.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/flow/PlayerData.h"
#include "game/flow/startup/StartButton.h"
#include "services/audio/AudioTypes.h"
#include "services/localization/LocalizationTypes.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class IntroTest : public testsupport::EngineTest {
protected:
    IntroTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        localization::RegisterLocalizationTypes();
        audio::RegisterAudioTypes();
        RegisterGameTypes();
        // The profile is a single shared instance, so it is dropped before and after each test to
        // keep one test's state out of the next.
        PlayerData::Destroy();
    }
    ~IntroTest() override { PlayerData::Destroy(); }

    // An intro of `fade` seconds, over in any case after `limit` seconds, counting its reports.
    IntroController& LoadIntro(int fade, int limit) {
        // The logo field refers to the other object by its id, so this also relies on the
        // registered field names.
        nlohmann::json intro = {
            {"type", "IntroController"},
            {"fields",
             {{"_grendovaLogoImage", {{"ref", "logo"}}}, {"_totalFadeTime", fade}, {"_forceFinishVideoTime", limit}}}};
        nlohmann::json introObject = {{"name", "Intro"}, {"components", nlohmann::json::array({intro})}};
        nlohmann::json image = {{"type", "Image"}};
        nlohmann::json logo = {{"id", "logo"}, {"name", "Logo"}, {"components", nlohmann::json::array({image})}};
        engine::Assets::AddDocument("scenes/IntroTest",
                                    {{"type", "Scene"}, {"objects", nlohmann::json::array({introObject, logo})}});
        engine::Scene& scene = engine::SceneManager::LoadSceneNow("IntroTest");
        // Root objects are looked up by position: the intro is 0 and the logo is 1, as in the
        // document's array.
        IntroController* controller = scene.RootObjects()[0]->GetComponent<IntroController>();
        _logo = scene.RootObjects()[1]->GetComponent<engine::Image>();
        controller->Init([this] { ++reports; });
        return *controller;
    }
    float Opacity() const { return _logo->GetColor().a; }

    int reports = 0;

private:
    engine::Image* _logo = nullptr;
};

TEST_F(IntroTest, TheFadeEndsTheIntroOnTheFrameAfterFullOpacity) {
    LoadIntro(1, 10);
    const int frames = StepUntil([this] { return reports > 0; }, 100);
    EXPECT_EQ(frames, 31) << "30 frames of fade, then the one that sees it full";
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    // Two more seconds at 30 frames a second, during which Update goes on running and the count
    // must stay at 1.
    Step(60);
    EXPECT_EQ(reports, 1);
}

TEST_F(IntroTest, TheTimeLimitEndsTheIntroBeforeALongerFadeAndOnlyOnce) {
    IntroController& intro = LoadIntro(3, 1);
    const int frames = StepUntil([this] { return reports > 0; }, 200);
    // The limit is measured in real time from Start, not by the fade's summed frame times, hence
    // the slack of two frames.
    EXPECT_NEAR(frames, 31, 2) << "about a second of real time";
    // After about 1 of 3 seconds the alpha is near 0.33.
    EXPECT_LT(Opacity(), 0.5f) << "the fade had not got far";
    // With the 31 or so frames before, this makes about 151, well past the 90 a fade of 3 seconds
    // needs.
    Step(120);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f) << "the fade still runs to its end";
    intro.FinishVideo();
    EXPECT_EQ(reports, 1) << "neither the fade's own end nor a second FinishVideo reports again";
}

TEST_F(IntroTest, StartButtonMovesANewProfileOnAndSavesOnlyThen) {
    engine::Assets::AddDocument("scenes/main", {{"type", "Scene"}, {"objects", nlohmann::json::array()}});
    nlohmann::json startButton = {{"type", "StartButton"}};
    nlohmann::json button = {{"name", "Button"}, {"components", nlohmann::json::array({startButton})}};
    engine::Assets::AddDocument("scenes/Menu", {{"type", "Scene"}, {"objects", nlohmann::json::array({button})}});
    for (int level : {0, 1, 3}) {
        SCOPED_TRACE(level);
        PlayerData::Destroy();
        // Without removing the files, the save made for level 0 would be read back in the later
        // rounds, where 0 is expected.
        std::filesystem::remove(DataDir() / "save.bin");
        std::filesystem::remove(DataDir() / "save.bin.last");
        PlayerData::Create();
        PlayerData::instance()->ftueLevel = level;
        engine::Scene& menu = engine::SceneManager::LoadSceneNow("Menu");
        menu.RootObjects()[0]->GetComponent<StartButton>()->StartGame();
        Step(1);
        EXPECT_NE(engine::SceneManager::GetSceneByName("main"), nullptr);
        EXPECT_EQ(engine::SceneManager::GetSceneByName("Menu"), nullptr) << "main replaces the loaded scenes";
        EXPECT_EQ(PlayerData::instance()->ftueLevel, level == 0 ? 1 : level);
        // A new instance holds only what was saved: level 3 stays 3 in memory above but comes back
        // as 0 here.
        PlayerData::Destroy();
        PlayerData::Create();
        EXPECT_EQ(PlayerData::instance()->ftueLevel, level == 0 ? 1 : 0) << "saved only for a new profile";
    }
}

}  // namespace
}  // namespace game
