// The real window, end to end: the game executable opens it on a test scene, draws a few
// frames and writes the last one. The screenshots need a display: CTest runs them under a
// virtual X server when xvfb-run is there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <SDL2/SDL_image.h>

#include "app/tessaly/window/SdlHandles.h"
#include "tests/support/TempDir.h"

namespace tessaly::window {
namespace {

// Paths here are the test's own temporary ones; quoting keeps spaces in them whole.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

class WindowScreenshotTest : public ::testing::Test {
protected:
    // Runs the game; returns its exit code, with its error output in `errors`.
    int RunGame(const std::string& environment, const std::string& arguments) {
        std::filesystem::path errorsFile = folder.Path() / "stderr.txt";
        std::string command = environment + " " + Quoted(TESSALY_EXECUTABLE) + " --data-dir " +
                              Quoted((folder.Path() / "data").string()) + " --set assets_dir=" +
                              Quoted(TESSALY_WINDOW_TEST_ASSETS) + " " + arguments + " >/dev/null 2>" +
                              Quoted(errorsFile.string());
        int status = std::system(command.c_str());
        std::ifstream in(errorsFile);
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The picture of `scene` after a few frames, as 32-bit ARGB.
    SurfaceHandle Screenshot(const std::string& scene) {
        std::filesystem::path file = folder.Path() / (scene + ".png");
        int code = RunGame("", "--set first_scene=" + scene + " --frames 5 --screenshot " + Quoted(file.string()));
        EXPECT_EQ(code, 0) << errors;
        SurfaceHandle read(IMG_Load(file.string().c_str()));
        EXPECT_TRUE(read) << IMG_GetError();
        return SurfaceHandle(read ? SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    }

    static Uint32 At(const SDL_Surface& s, int x, int y) {
        return static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x] & 0x00FFFFFFU;
    }

    testsupport::TempDir folder;
    std::string errors;
};

TEST_F(WindowScreenshotTest, TwoPosesGiveFullPicturesThatDiffer) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("SDL_VIDEODRIVER") == nullptr) {
        GTEST_SKIP() << "no display; CTest runs this under xvfb-run";
    }
    SurfaceHandle front = Screenshot("WindowPoseFront");
    SurfaceHandle side = Screenshot("WindowPoseSide");
    ASSERT_TRUE(front && side);
    ASSERT_EQ(front->w, side->w);
    ASSERT_EQ(front->h, side->h);

    int pixels = front->w * front->h;
    int unlikeCorner = 0;
    int unlikeOther = 0;
    for (int y = 0; y < front->h; ++y) {
        for (int x = 0; x < front->w; ++x) {
            unlikeCorner += At(*front, x, y) != At(*front, front->w - 1, front->h - 1) ? 1 : 0;
            unlikeOther += At(*front, x, y) != At(*side, x, y) ? 1 : 0;
        }
    }
    // Not one colour: the world and the banner cover a good part of the picture.
    EXPECT_GT(unlikeCorner, pixels / 10);
    EXPECT_GT(unlikeOther, pixels / 4);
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
