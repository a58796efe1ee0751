/*
 * Checks rendered frames by reading single pixels back from a small target in memory. A test
 * builds its scene from a camera, cubes and canvas graphics, steps the engine, then samples points
 * where a given layer should show. Log captures count how often a missing picture or font is
 * reported over several frames. The last test follows a captured frame out to a PNG file and back.
 */
#include "app/tessaly/window/SdlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "app/tessaly/window/MemoryRendererTest.h"
#include "app/tessaly/window/Screenshot.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTestCanvas.h"

namespace tessaly::window {
namespace {

using engine::Color;
using testsupport::UiTestCanvas;

// Sample points and limits below are worked out from this size, such as (80, 60) for the middle,
// so they move with it.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Draws through SDL's software renderer into memory, as the window does on screen.
class SdlRendererTest : public MemoryRendererTest {
protected:
    SdlRendererTest() : MemoryRendererTest(kWidth, kHeight) {}

    // The tag makes this the main camera; without one DrawWorld returns before painting anything.
    // The camera stays where it is created, and the tests place cubes in front of it at positive
    // z.
    engine::Camera& AddCamera(Color background) {
        engine::SceneObject& eye = engine::SceneObject::Create("Eye");
        eye.SetTag(engine::Camera::kMainCameraTag);
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.SetBackgroundColor(background);
        return camera;
    }

    void AddCube(engine::Vector3 position, Color color) {
        engine::SceneObject& cube = engine::SceneObject::Create("Cube");
        cube.GetTransform().SetPosition(position);
        cube.AddComponent<engine::MeshRenderer>().GetMaterial().SetColor(color);
    }

    // A UI object filling the part of its parent between `min` and `max` (fractions).
    template <class G>
    G& AddGraphic(engine::SceneObject& parent, engine::Vector2 min, engine::Vector2 max, Color color) {
        // With the last two pairs zero, the anchors alone set the rectangle: {0, 0} to {1, 0.5} is
        // the lower half of the canvas, which is rows 60 to 119 when pixels are counted from the
        // top.
        G& graphic = UiTestCanvas::Element("Graphic", parent, {min, max, {0.5f, 0.5f}, {}, {0, 0}})
                         .GetSceneObject()
                         .AddComponent<G>();
        graphic.SetColor(color);
        return graphic;
    }
};

// The cube covers the middle but not the corner. Its red has only a lower bound, while blue must
// be exactly 0 there, which shows that the cube replaces the background and does not mix with it.
TEST_F(SdlRendererTest, DrawsTheWorldOverTheCamerasBackground) {
    AddCamera(Color(0, 0, 1));
    AddCube({0, 0, 3}, Color(1, 0, 0));
    Step();
    SDL_Color middle = Pixel(kWidth / 2, kHeight / 2);
    SDL_Color corner = Pixel(2, 2);
    EXPECT_GT(middle.r, 100);
    EXPECT_EQ(middle.b, 0);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.b, 255);
}

// The cube is there to show that it is left out: with no main camera the black clear is all that
// remains under the UI.
TEST_F(SdlRendererTest, WithoutACameraOnlyTheUiDrawsOnBlack) {
    AddCube({0, 0, 3}, Color(1, 0, 0));
    Step();
    SDL_Color middle = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_EQ(middle.r, 0);
    EXPECT_EQ(middle.g, 0);
    EXPECT_EQ(middle.b, 0);
}

TEST_F(SdlRendererTest, TheUiDrawsOverTheWorldInHierarchyOrderFadedByCanvasGroups) {
    AddCamera(Color(0, 0, 1));
    AddCube({0, 0, 3}, Color(1, 0, 0));
    engine::SceneObject& canvas = UiTestCanvas::AddCanvas();
    // The bottom half green; its right half covered by a later white one, half faded.
    AddGraphic<engine::Image>(canvas, {0, 0}, {1, 0.5f}, Color(0, 1, 0));
    // Added after the green image, so it is a later child of the canvas and is painted over it.
    auto& faded = AddGraphic<engine::Image>(canvas, {0.5f, 0}, {1, 0.5f}, Color(1, 1, 1));
    faded.GetSceneObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    // An empty image showing a quarter of its fill over the top-left corner.
    AddGraphic<engine::Image>(canvas, {0, 0.75f}, {1, 1}, Color(1, 1, 0)).SetFillAmount(0.25f);
    Step();

    EXPECT_EQ(Pixel(10, kHeight - 10).g, 255);  // bottom left: green
    EXPECT_EQ(Pixel(10, kHeight - 10).r, 0);
    // Half of white over green: red goes from 0 to about 128, while green stays at 255 because
    // both colours have it in full.
    SDL_Color blended = Pixel(kWidth - 10, kHeight - 10);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_EQ(blended.g, 255);
    EXPECT_GT(Pixel(kWidth / 2, kHeight / 2 - 5).r, 100);  // the cube above the UI's half
    // The strip is 160 pixels wide and a quarter of it is filled, so yellow ends at column 40:
    // column 10 lies inside it and column 80 beyond.
    EXPECT_EQ(Pixel(10, 5).r, 255);                          // the filled quarter
    EXPECT_EQ(Pixel(10, 5).b, 0);
    EXPECT_EQ(Pixel(kWidth / 2, 5).b, 255);                  // past the fill: the background
}

// Three red images cover the whole canvas, each hidden in its own way: an inactive object, a
// colour with zero alpha and a disabled component. If one of them were painted, the middle would
// turn red instead of staying the camera's blue.
TEST_F(SdlRendererTest, InactiveAndTransparentGraphicsAreNotDrawn) {
    AddCamera(Color(0, 0, 1));
    engine::SceneObject& canvas = UiTestCanvas::AddCanvas();
    AddGraphic<engine::Image>(canvas, {0, 0}, {1, 1}, Color(1, 0, 0)).GetSceneObject().SetActive(false);
    AddGraphic<engine::Image>(canvas, {0, 0}, {1, 1}, Color(1, 0, 0, 0));
    AddGraphic<engine::Image>(canvas, {0, 0}, {1, 1}, Color(1, 0, 0)).SetEnabled(false);
    Step();
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2).r, 0);
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2).b, 255);
}

TEST_F(SdlRendererTest, ASpriteDrawsItsPictureAndAnUnreadableOneItsColour) {
    testsupport::TempDir assets;
    engine::Settings::Set("assets_dir", assets.Path().string());
    // A picture of one flat colour looks the same at every point however far it is stretched, so
    // one sample is enough.
    SurfaceHandle picture(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGB(picture->format, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(picture.get(), (assets.Path() / "magenta.png").string().c_str()), 0);
    auto readable = std::make_shared<engine::Sprite>();
    readable->source = "magenta.png";
    auto missing = std::make_shared<engine::Sprite>();
    missing->source = "missing.png";

    AddCamera(Color(0, 0, 0));
    engine::SceneObject& canvas = UiTestCanvas::AddCanvas();
    // A white tint multiplies the picture's colours by one, so its magenta must come through
    // unchanged.
    AddGraphic<engine::Image>(canvas, {0, 0}, {0.5f, 1}, Color(1, 1, 1)).SetSprite(readable);
    // With no texture to be had, the painter fills the rectangle with the tint, so this half must
    // be plain green.
    AddGraphic<engine::Image>(canvas, {0.5f, 0}, {1, 1}, Color(0, 1, 0)).SetSprite(missing);
    engine::LogCapture log;
    Step(2);

    SDL_Color left = Pixel(10, kHeight / 2);
    SDL_Color right = Pixel(kWidth - 10, kHeight / 2);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.g, 0);
    EXPECT_EQ(left.b, 255);
    EXPECT_EQ(right.g, 255);
    EXPECT_EQ(right.r, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);  // once, not every frame
}

// Counts clearly yellow pixels instead of comparing exact shapes, since the letters' smoothed
// edges hold darker shades that depend on the font.
TEST_F(SdlRendererTest, TextDrawsInItsColourAndAMissingFontIsReportedOnce) {
    AddCamera(Color(0, 0, 0));
    engine::SceneObject& canvas = UiTestCanvas::AddCanvas();
    auto& label = AddGraphic<engine::Text>(canvas, {0, 0}, {1, 1}, Color(1, 1, 0));
    label.SetText("HHHH");
    label.SetFontSize(40);
    Step();
    int lit = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            SDL_Color c = Pixel(x, y);
            lit += c.r > 200 && c.g > 200 && c.b < 50 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 100);

    engine::Settings::Set("window.font", "/nonexistent/font.ttf");
    // A second renderer on the same target, because a text painter reads the font setting once,
    // when it first needs a font, and the first renderer has already done so.
    SdlRenderer other(target.get());
    GetEngine().SetRenderer(&other);
    label.SetText("other");
    engine::LogCapture log;
    Step(2);
    // The fixture's renderer is put back before `other` is destroyed at the end of the test, so
    // the engine is not left pointing to it.
    GetEngine().SetRenderer(renderer.get());
    // Two frames ask for the font but only one error is logged, because the painter remembers that
    // opening it failed.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(SdlRendererTest, TextSitsInItsRectangleWhereItsAlignmentSays) {
    AddCamera(Color(0, 0, 0));
    engine::SceneObject& canvas = UiTestCanvas::AddCanvas();
    auto& label = AddGraphic<engine::Text>(canvas, {0, 0}, {1, 1}, Color(1, 1, 1));
    label.SetText("H");
    label.SetFontSize(20);
    // The lit pixels' bounding box, in the frame drawn with `alignment`.
    auto litBox = [&](engine::TextAnchor alignment) {
        label.SetAlignment(alignment);
        Step();
        // Starts inside out, so the first lit pixel replaces all four values and later ones can
        // only widen the box.
        SDL_Rect box{kWidth, kHeight, -1, -1};  // x, y of the first lit pixel; w, h as the last
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (Pixel(x, y).r > 128) {
                    box = {std::min(box.x, x), std::min(box.y, y), std::max(box.w, x), std::max(box.h, y)};
                }
            }
        }
        return box;
    };
    const SDL_Rect upperLeft = litBox(engine::TextAnchor::UpperLeft);
    const SDL_Rect centre = litBox(engine::TextAnchor::MiddleCenter);
    const SDL_Rect lowerRight = litBox(engine::TextAnchor::LowerRight);
    // For the upper left the letter must end before column 40 and row 40; for the lower right it
    // must start after column 120 and row 80. The centre gets a few pixels of tolerance, since a
    // glyph need not sit in the exact middle of its line.
    EXPECT_LT(upperLeft.w, kWidth / 4);
    EXPECT_LT(upperLeft.h, kHeight / 3);
    EXPECT_NEAR((centre.x + centre.w) / 2, kWidth / 2, 4);
    EXPECT_NEAR((centre.y + centre.h) / 2, kHeight / 2, 6);
    EXPECT_GT(lowerRight.x, kWidth * 3 / 4);
    EXPECT_GT(lowerRight.y, kHeight * 2 / 3);
}

// A label popping in (its rectangle scaled up from small) keeps the lines it has at full size.
TEST_F(SdlRendererTest, AScaledLabelIsLaidOutUnscaledAndDrawnAtItsScale) {
    AddCamera(Color(0, 0, 0));
    engine::SceneObject& canvas = UiTestCanvas::AddCanvas();
    auto& label = AddGraphic<engine::Text>(canvas, {0, 0}, {1, 1}, Color(1, 1, 1));
    label.SetText("GO GO");
    label.SetFontSize(40);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Halves the rectangle to 80 pixels wide. The painter divides that by the scale and wraps at
    // 160, where the text fits on one line; wrapping at 80 would break it in two.
    label.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Step();
    // These starting values make the check below fail when no pixel is lit, so a blank frame
    // cannot pass as a short label.
    int top = kHeight;
    int bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (Pixel(x, y).r > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, top) << "the label is drawn";
    EXPECT_LT(bottom - top, 30) << "one line at half its size, not two";
}

TEST_F(SdlRendererTest, ACapturedFrameIsWrittenAsAPngThatReadsBackTheSame) {
    AddCamera(Color(0, 1, 0));
    AddCube({0.5f, 0, 4}, Color(1, 1, 0));
    Step();
    // Frames are not kept unless asked for, so the first step must leave nothing behind.
    EXPECT_EQ(renderer->Captured(), nullptr);
    renderer->CaptureNextFrame();
    Step();
    ASSERT_NE(renderer->Captured(), nullptr);
    EXPECT_EQ(renderer->Captured()->w, kWidth);
    EXPECT_EQ(renderer->Captured()->h, kHeight);

    testsupport::TempDir folder;
    std::filesystem::path file = folder.Path() / "frame.png";
    ASSERT_EQ(WritePng(*renderer->Captured(), file), "");
    // No partial file may be left beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "frame.png.part"));
    SurfaceHandle read(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(read);
    // The loader may choose another pixel layout for the PNG, so it is converted to the captured
    // frame's format before the two are compared.
    SurfaceHandle converted(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // One point on the background and one just right of the middle, towards the cube. Only red,
    // green and blue are compared, not alpha.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{kWidth / 2 + 5, kHeight / 2}}) {
        SDL_Color written = PixelOf(*renderer->Captured(), x, y);
        SDL_Color back = PixelOf(*converted, x, y);
        EXPECT_EQ(std::tie(written.r, written.g, written.b), std::tie(back.r, back.g, back.b));
    }

    // The parent folder does not exist, so the write has to report an error.
    EXPECT_NE(WritePng(*renderer->Captured(), folder.Path() / "missing" / "frame.png"), "");
}

}  // namespace
}  // namespace tessaly::window
