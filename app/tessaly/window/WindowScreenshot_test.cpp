// The real window, end to end: the game executable opens it on a test scene, draws a few
// frames and writes the last one. The screenshots need a display: CTest runs them under a
// virtual X server when xvfb-run is there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <SDL2/SDL_image.h>

#include "app/tessaly/window/SdlHandles.h"
#include "tests/support/TempDir.h"

namespace tessaly::window {
namespace {

// Paths here are the test's own temporary ones; quoting keeps spaces in them whole.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

class WindowScreenshotTest : public ::testing::Test {
protected:
    // Runs the game on the test scenes, or on the game's own assets with `profile` naming the
    // data folder; returns its exit code, with its error output in `errors`.
    int RunGame(const std::string& environment, const std::string& arguments, const std::string& profile = {}) {
        std::filesystem::path errorsFile = folder.Path() / "stderr.txt";
        std::string assets = profile.empty() ? " --set assets_dir=" + Quoted(TESSALY_WINDOW_TEST_ASSETS) : "";
        std::string command = environment + " " + Quoted(TESSALY_EXECUTABLE) + " --data-dir " +
                              Quoted((folder.Path() / (profile.empty() ? "data" : profile)).string()) + assets +
                              " " + arguments + " >/dev/null 2>" + Quoted(errorsFile.string());
        int status = std::system(command.c_str());
        std::ifstream in(errorsFile);
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The picture of `scene` after a few frames (or `frames`), as 32-bit ARGB.
    SurfaceHandle Screenshot(const std::string& scene, int frames = 5) {
        return Picture(scene + "-" + std::to_string(frames),
                       "--set first_scene=" + scene + " --frames " + std::to_string(frames), "");
    }

    // The picture of the game scene, opened directly, after `frames` frames, on the profile in
    // the data folder named `profile`.
    SurfaceHandle GameScreenshot(const std::string& profile, int frames) {
        return Picture(profile, "--set first_scene=main --frames " + std::to_string(frames), profile);
    }

    SurfaceHandle Picture(const std::string& name, const std::string& arguments, const std::string& profile) {
        std::filesystem::path file = folder.Path() / (name + ".png");
        int code = RunGame("", arguments + " --screenshot " + Quoted(file.string()), profile);
        EXPECT_EQ(code, 0) << errors;
        SurfaceHandle read(IMG_Load(file.string().c_str()));
        EXPECT_TRUE(read) << IMG_GetError();
        return SurfaceHandle(read ? SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    }

    static Uint32 At(const SDL_Surface& s, int x, int y) {
        return static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x] & 0x00FFFFFFU;
    }

    // Pixels unlike the bottom right one of `a`, and pixels where `a` and `b` differ.
    static std::pair<int, int> Unlike(const SDL_Surface& a, const SDL_Surface& b) {
        int unlikeCorner = 0;
        int unlikeOther = 0;
        for (int y = 0; y < a.h; ++y) {
            for (int x = 0; x < a.w; ++x) {
                unlikeCorner += At(a, x, y) != At(a, a.w - 1, a.h - 1) ? 1 : 0;
                unlikeOther += At(a, x, y) != At(b, x, y) ? 1 : 0;
            }
        }
        return {unlikeCorner, unlikeOther};
    }

    // The first row from the top with a pixel unlike the background (the bottom right one),
    // or the height when there is none.
    static int TopOfSilhouette(const SDL_Surface& s) {
        for (int y = 0; y < s.h; ++y) {
            for (int x = 0; x < s.w; ++x) {
                if (At(s, x, y) != At(s, s.w - 1, s.h - 1)) {
                    return y;
                }
            }
        }
        return s.h;
    }

    static bool HasDisplay() {
        return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
               std::getenv("SDL_VIDEODRIVER") != nullptr;
    }

    testsupport::TempDir folder;
    std::string errors;
};

TEST_F(WindowScreenshotTest, TwoPosesGiveFullPicturesThatDiffer) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display; CTest runs this under xvfb-run";
    }
    SurfaceHandle front = Screenshot("WindowPoseFront");
    SurfaceHandle side = Screenshot("WindowPoseSide");
    ASSERT_TRUE(front && side);
    ASSERT_EQ(front->w, side->w);
    ASSERT_EQ(front->h, side->h);

    int pixels = front->w * front->h;
    auto [unlikeCorner, unlikeOther] = Unlike(*front, *side);
    // Not one colour: the world and the banner cover a good part of the picture.
    EXPECT_GT(unlikeCorner, pixels / 10);
    EXPECT_GT(unlikeOther, pixels / 4);
}

// The game's own scene: a fresh profile starts with the tutorial run; once a scripted session
// has played it into the same data folder, the game opens on the menu.
TEST_F(WindowScreenshotTest, TheGameShowsItsMenuAndARunAsDifferentPictures) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display; CTest runs this under xvfb-run";
    }
    SurfaceHandle run = GameScreenshot("first-time", 90);
    ASSERT_EQ(RunGame("", "--headless --bot --runs 1 --seed 1", "returning"), 0) << errors;
    SurfaceHandle menu = GameScreenshot("returning", 30);
    ASSERT_TRUE(run && menu);
    ASSERT_EQ(run->w, menu->w);
    ASSERT_EQ(run->h, menu->h);

    int pixels = run->w * run->h;
    auto [runUnlikeCorner, unlikeOther] = Unlike(*run, *menu);
    auto [menuUnlikeCorner, ignored] = Unlike(*menu, *run);
    EXPECT_GT(runUnlikeCorner, pixels / 10) << "the run's picture is all one colour";
    EXPECT_GT(menuUnlikeCorner, pixels / 10) << "the menu's picture is all one colour";
    EXPECT_GT(unlikeOther, pixels / 10);
}

// The settings screen on its own: its panel, sliders and buttons over the blurred backdrop.
TEST_F(WindowScreenshotTest, TheSettingsScreenIsAPictureOfItsOwn) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display; CTest runs this under xvfb-run";
    }
    SurfaceHandle settings = Picture("settings", "--set first_scene=Settings --frames 5", "settings");
    SurfaceHandle run = GameScreenshot("first-time", 90);
    ASSERT_TRUE(settings && run);
    ASSERT_EQ(settings->w, run->w);
    ASSERT_EQ(settings->h, run->h);
    int pixels = settings->w * settings->h;
    auto [unlikeCorner, unlikeRun] = Unlike(*settings, *run);
    EXPECT_GT(unlikeCorner, pixels / 10) << "the settings picture is all one colour";
    EXPECT_GT(unlikeRun, pixels / 10);
}

// The shop's own scene opened first: its screen, tabs and rows are drawn, unlike a run.
TEST_F(WindowScreenshotTest, TheShopIsDrawnAndDiffersFromARun) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display; CTest runs this under xvfb-run";
    }
    SurfaceHandle shop = Picture("shop", "--set first_scene=Shop --frames 20", "shop");
    SurfaceHandle run = GameScreenshot("first-time", 90);
    ASSERT_TRUE(shop && run);
    ASSERT_EQ(shop->w, run->w);
    ASSERT_EQ(shop->h, run->h);

    int pixels = shop->w * shop->h;
    auto [shopUnlikeCorner, unlikeOther] = Unlike(*shop, *run);
    EXPECT_GT(shopUnlikeCorner, pixels / 20) << "the shop's picture is all one colour";
    EXPECT_GT(unlikeOther, pixels / 4);
}

// A character's body follows its animator's state: lower while sliding, thrown back by a hit.
TEST_F(WindowScreenshotTest, TheBodyShowsTheAnimatorsState) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display; CTest runs this under xvfb-run";
    }
    SurfaceHandle run = Screenshot("WindowBodyRun");
    SurfaceHandle slide = Screenshot("WindowBodySlide");
    SurfaceHandle hit = Screenshot("WindowBodyStumble");
    ASSERT_TRUE(run && slide && hit);
    ASSERT_EQ(run->h, slide->h);
    ASSERT_EQ(run->w, hit->w);

    int top = TopOfSilhouette(*run);
    ASSERT_LT(top, run->h / 2) << "the running body does not show";
    EXPECT_GT(TopOfSilhouette(*slide) - top, run->h / 10) << "the sliding body is not lower";
    EXPECT_GT(Unlike(*run, *hit).second, run->w * run->h / 100) << "a hit does not change the picture";
}

// On a bridge the track between the camera and the runner is drawn: below the runner, down
// to the bottom of the picture, the bridge's colour shows, not the sky behind it. The scene
// lays the Day theme's bridge from behind the camera to past the runner, as a run has it.
TEST_F(WindowScreenshotTest, TheBridgeShowsBelowTheRunner) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display; CTest runs this under xvfb-run";
    }
    SurfaceHandle bridge = Screenshot("WindowBridge");
    ASSERT_TRUE(bridge);
    const Uint32 sky = 0x4d80c0;
    ASSERT_EQ(At(*bridge, 2, 2), sky) << "the sky shows above the track";
    for (int y = bridge->h * 3 / 4; y < bridge->h; y += bridge->h / 16) {
        Uint32 pixel = At(*bridge, bridge->w / 2, y);
        int red = static_cast<int>(pixel >> 16);
        int blue = static_cast<int>(pixel & 0xFF);
        // The bridge is brown (red well above blue); the sky is the other way round.
        EXPECT_GT(red, blue + 30) << "row " << y << " of " << bridge->h << " is not the bridge: " << std::hex << pixel;
    }
}

// The camera shake moves the picture from frame to frame; without it the same scene stands
// still.
// The scene's noise gain is not a whole number: on a loaded machine every frame is clamped to
// the longest step, and a whole gain would then land each frame on the noise's zero points.
TEST_F(WindowScreenshotTest, AShakeMovesThePictureFromFrameToFrame) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display; CTest runs this under xvfb-run";
    }
    SurfaceHandle shaking = Screenshot("WindowShake", 20);
    SurfaceHandle shaken = Screenshot("WindowShake", 21);
    SurfaceHandle still = Screenshot("WindowBridge", 20);
    SurfaceHandle stillNext = Screenshot("WindowBridge", 21);
    ASSERT_TRUE(shaking && shaken && still && stillNext);
    ASSERT_EQ(shaking->w, still->w);
    EXPECT_GT(Unlike(*shaking, *shaken).second, shaking->w * shaking->h / 100) << "a shake does not move the picture";
    EXPECT_EQ(Unlike(*still, *stillNext).second, 0) << "without a shake the picture moves";
}

// Runs anywhere: the display is taken away.
class WindowNoDisplayTest : public WindowScreenshotTest {};

TEST_F(WindowNoDisplayTest, TheGameSaysSoAndPointsToHeadless) {
    int code = RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 1");
    EXPECT_EQ(code, 2);
    EXPECT_NE(errors.find("no display"), std::string::npos) << errors;
    EXPECT_NE(errors.find("--headless"), std::string::npos) << errors;
}

}  // namespace
}  // namespace tessaly::window
