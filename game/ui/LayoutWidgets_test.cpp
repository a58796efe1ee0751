/*
 * Checks the layout pieces against a simulated screen: fitting a panel to the safe area, blurring
 * and snapshotting the camera's picture, moving renderers between layers, and the transparent
 * graphic. Tests set the static screen values, build scene objects, advance frames with Step where
 * a component works per frame, and read the result back.
 */
#include "game/ui/LayoutWidgets.h"

#include <gtest/gtest.h>

#include "engine/core/EngineTypes.h"
#include "engine/core/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BlurImage.h"
#include "game/ui/RectSafeAreaAdjustment.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// Draws nothing, but hands out a flat grey picture of the world.
class GreyWorld final : public engine::Renderer {
public:
    void Render() override {}
    // Counts the reads so a test can tell how many snapshots were taken. Each read fills width *
    // height pixels of four bytes with 200.
    bool ReadMainCamera(int width, int height, std::vector<std::uint8_t>* rgba) override {
        ++reads;
        rgba->assign(static_cast<std::size_t>(width * height * 4), 200);
        return true;
    }
    int reads = 0;
};

class LayoutWidgetsTest : public testsupport::EngineTest {
protected:
    LayoutWidgetsTest() { engine::RegisterEngineTypes(); }
    ~LayoutWidgetsTest() override {
        // The current renderer and the screen values are static, so they would otherwise carry
        // over into the next test.
        engine::Renderer::SetCurrent(nullptr);
        engine::Screen::Reset();
    }
};

TEST_F(LayoutWidgetsTest, ThePanelFollowsTheSafeAreaAlongTheChosenAxes) {
    engine::Screen::SetSize(1000, 2000);
    // The area's edges divided by the screen size give the anchors: x from 50 / 1000 = 0.05 to 950
    // / 1000 = 0.95, y from 100 / 2000 = 0.05 to 1800 / 2000 = 0.9. An axis that is not followed
    // spans 0 to 1.
    engine::Screen::SetSafeArea({50, 100, 900, 1700});
    struct Case {
        RectSafeAreaAdjustment::Orientation orientation;
        bool ignoreVertical;
        engine::Vector2 min;
        engine::Vector2 max;
    };
    using O = RectSafeAreaAdjustment::Orientation;
    for (const Case& c : {Case{O::All, false, {0.05f, 0.05f}, {0.95f, 0.9f}},
                          Case{O::Horizontal, false, {0.05f, 0.0f}, {0.95f, 1.0f}},
                          Case{O::Vertical, false, {0.0f, 0.05f}, {1.0f, 0.9f}},
                          Case{O::Vertical, true, {0.05f, 0.0f}, {0.95f, 1.0f}}}) {
        engine::SceneObject& object = engine::SceneObject::Create("Safe");
        auto& rect = object.AddComponent<engine::RectTransform>();
        auto& fit = object.AddComponent<RectSafeAreaAdjustment>();
        fit.panel = &rect;
        fit._orientation = c.orientation;
        fit._ignoreVertical = c.ignoreVertical;
        Step();
        EXPECT_NEAR(rect.AnchorMin().x, c.min.x, 1e-5f);
        EXPECT_NEAR(rect.AnchorMin().y, c.min.y, 1e-5f);
        EXPECT_NEAR(rect.AnchorMax().x, c.max.x, 1e-5f);
        EXPECT_NEAR(rect.AnchorMax().y, c.max.y, 1e-5f);
        // Ignoring the vertical turns a Vertical orientation into Horizontal, which is why the
        // last case expects the same anchors as the second.
        if (c.ignoreVertical) {
            EXPECT_EQ(fit.GetOrientation(), O::Horizontal);
        }
    }
}

TEST_F(LayoutWidgetsTest, TheSafeAreaIsAppliedAgainOnlyWhenItChanges) {
    engine::Screen::SetSize(1000, 2000);
    engine::SceneObject& object = engine::SceneObject::Create("Safe");
    auto& rect = object.AddComponent<engine::RectTransform>();
    object.AddComponent<RectSafeAreaAdjustment>().panel = &rect;
    Step();
    EXPECT_NEAR(rect.AnchorMax().y, 1.0f, 1e-5f) << "the first frame applies the whole screen";
    // Moves the anchor to a value the component would not compute here; if it survives the next
    // step, nothing was applied again.
    rect.SetAnchorMax({0.5f, 0.5f});
    Step();
    EXPECT_NEAR(rect.AnchorMax().x, 0.5f, 1e-5f) << "unchanged area: left alone";
    // Only the height shrinks, so the top anchor becomes 1900 / 2000 = 0.95.
    engine::Screen::SetSafeArea({0, 0, 1000, 1900});
    Step();
    EXPECT_NEAR(rect.AnchorMax().y, 0.95f, 1e-5f);
}

PixelImage Uniform(int width, int height, std::uint8_t value) {
    return PixelImage{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), value)};
}

TEST_F(LayoutWidgetsTest, TheBoxBlurSpreadsAPointAndKeepsAFlatImageFlat) {
    // In a uniform image every average equals the input, so a border pixel that counted neighbours
    // outside the image as black would show up here.
    PixelImage flat = BlurImage::Blur(Uniform(7, 5, 90), 3, 2);
    EXPECT_EQ(flat.rgba, Uniform(7, 5, 90).rgba);

    PixelImage dot = Uniform(9, 9, 0);
    // Pixel (4, 4) of a 9-pixel-wide image starts at byte (4 * 9 + 4) * 4 = 160, and only that red
    // byte is set.
    dot.rgba[(4 * 9 + 4) * 4] = 250;
    PixelImage blurred = BlurImage::Blur(dot, 1, 1);
    auto red = [&blurred](int x, int y) { return blurred.rgba[static_cast<std::size_t>((y * 9 + x) * 4)]; };
    EXPECT_EQ(red(4, 4), 28);  // 250 / 9, rounded
    EXPECT_EQ(red(3, 5), 28);
    EXPECT_EQ(red(2, 4), 0) << "outside the 3 x 3 box";
    EXPECT_EQ(blurred.rgba[(4 * 9 + 4) * 4 + 1], 0) << "channels blur apart";

    // A 4 x 4 image needs 64 bytes, but this one carries 10.
    PixelImage torn{4, 4, std::vector<std::uint8_t>(10, 1)};
    EXPECT_EQ(BlurImage::Blur(torn, 1, 2).rgba.size(), 10U) << "a size that does not match its bytes is left alone";
}

TEST_F(LayoutWidgetsTest, TheSnapshotIsAQuarterOfTheScreenAndEachReplacesTheLast) {
    engine::Screen::SetSize(1080, 2340);
    EXPECT_EQ(BlurImage::SnapshotSize(), std::make_pair(270, 585));

    engine::SceneObject& object = engine::SceneObject::Create("Blur");
    // The components are added while the object is inactive, so the snapshot is attempted on
    // activation, with the RawImage already in place.
    object.SetActive(false);
    auto& image = object.AddComponent<engine::RawImage>();
    object.AddComponent<BlurImage>();
    object.SetActive(true);
    EXPECT_EQ(image.Texture(), nullptr) << "headless there is no snapshot";

    GreyWorld world;
    engine::Renderer::SetCurrent(&world);
    // Switching the object off and on enables BlurImage again, this time with a renderer that can
    // be read.
    object.SetActive(false);
    object.SetActive(true);
    ASSERT_NE(image.Texture(), nullptr);
    EXPECT_EQ(image.Texture()->width, 270);
    EXPECT_EQ(image.Texture()->height, 585);
    EXPECT_EQ(image.Texture()->pixels.size(), 270U * 585U * 4U);
    // A weak pointer watches the first texture without keeping it alive, so its expiry shows that
    // the image let go of it.
    std::weak_ptr<engine::Texture> first = image.Texture();
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(world.reads, 2);
    EXPECT_TRUE(first.expired()) << "the previous snapshot is released";
}

TEST_F(LayoutWidgetsTest, RenderersMoveToTheLayerInactiveOnesIncluded) {
    engine::SceneObject& root = engine::SceneObject::Create("Model");
    engine::SceneObject& body = engine::SceneObject::Create("Body", &root.GetTransform());
    body.AddComponent<engine::MeshRenderer>();
    engine::SceneObject& hidden = engine::SceneObject::Create("Hidden", &body.GetTransform());
    hidden.AddComponent<engine::MeshRenderer>();
    hidden.SetActive(false);
    engine::SceneObject& bare = engine::SceneObject::Create("Bare", &root.GetTransform());
    // Layer 3 differs from both the default 0 and the target 5, so an unwanted move or reset would
    // be noticed.
    bare.SetLayer(3);
    Helpers::SetRendererLayerRecursive(root, 5);
    EXPECT_EQ(body.Layer(), 5);
    EXPECT_EQ(hidden.Layer(), 5);
    EXPECT_EQ(bare.Layer(), 3);
    EXPECT_EQ(root.Layer(), 0);
}

TEST_F(LayoutWidgetsTest, AnEmptyGraphicDrawsNothingWhateverItsColour) {
    engine::SceneObject& object = engine::SceneObject::Create("Hit");
    // The opaque colour has to be set before activation, because Awake is what clears the alpha.
    object.SetActive(false);
    auto& graphic = object.AddComponent<EmptyGraphic>();
    graphic.SetColor(engine::Color(1, 0, 0, 1));
    object.SetActive(true);
    EXPECT_FLOAT_EQ(graphic.GetColor().a, 0.0f);
    EXPECT_TRUE(graphic.RaycastTarget());
}

}  // namespace
}  // namespace game
