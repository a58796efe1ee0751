/*
 * Checks rectangle layout against positions worked out by hand on a 1000 by 500 canvas. Elements
 * are placed in a panel stretched over the whole canvas, so panel fractions turn directly into
 * canvas pixels. The tests cover placement, editing by offsets, direct moves of the Transform, a
 * change of screen size, and scale.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestCanvas.h"

namespace engine {
namespace {

using testsupport::RectLayout;
using testsupport::UiTestCanvas;

class RectTransformTest : public testsupport::EngineTest {
protected:
    RectTransformTest() {
        _panel = &UiTestCanvas::Element("Panel", UiTestCanvas::AddCanvas(), RectLayout::Stretched());
    }

    static RectTransform& Element(const char* name, RectTransform& parent, const RectLayout& layout) {
        return UiTestCanvas::Element(name, parent.GetSceneObject(), layout);
    }

    UiTestCanvas _screen{1000, 500};
    RectTransform* _panel = nullptr;
};

// Compares with a small tolerance, since the results pass through float arithmetic; the label
// tells which case failed.
void ExpectRect(const Rect& actual, const Rect& expected, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

TEST_F(RectTransformTest, AnchorsPivotsAndOffsetsPlaceTheRectangleInTheParent) {
    struct Case {
        const char* label;
        RectLayout layout;
        Rect expected;
    };
    // For the top right corner, the anchor point (1000, 500) less (10, 20) puts the pivot at (990,
    // 480), and taking off the size gives (890, 430). Stretched along the top, the pivot is the
    // top edge at 500 - 10 = 490, so a height of 100 starts at 390.
    const Case cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {450, 225, 100, 50}},
        {"bottom left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}},
        {"top right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {890, 430, 100, 50}},
        {"pivot at its own corner", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}}, {500, 250, 100, 50}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {10, 20, 980, 460}},
        {"stretched along the top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 100}}, {0, 390, 1000, 100}},
        {"stretched lower half, off centre", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {30, 0}, {0, 0}}, {30, 0, 1000, 250}},
    };
    for (const Case& c : cases) {
        // Elements of earlier cases stay in the panel, which is harmless because siblings do not
        // affect each other's layout.
        RectTransform& rect = Element(c.label, *_panel, c.layout);
        ExpectRect(rect.GetWorldRect(), c.expected, c.label);
        EXPECT_NEAR(rect.GetRect().width, c.expected.width, 1e-3f) << c.label;
    }
}

TEST_F(RectTransformTest, OffsetsMoveTheCornersAndReadBack) {
    // Starts with no height on the panel's top edge. The first offset gives height -10 and
    // position -5; the second changes the lower corner by -110, which gives height 100 and
    // position -5 - 55 = -60.
    RectTransform& cell = Element("Cell", *_panel, {{0, 1}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    cell.SetOffsetMax({0, -10});
    cell.SetOffsetMin({0, -110});
    ExpectRect(cell.GetWorldRect(), {0, 390, 1000, 100}, "cell");
    EXPECT_EQ(cell.OffsetMax(), Vector2(0, -10));
    EXPECT_EQ(cell.OffsetMin(), Vector2(0, -110));
    EXPECT_EQ(cell.SizeDelta(), Vector2(0, 100));
    EXPECT_EQ(cell.AnchoredPosition(), Vector2(0, -60));
}

TEST_F(RectTransformTest, WorldPositionsAreCanvasPixelsAndDirectMovesAreKept) {
    // The anchor is the top right corner, so the centre lies at 1000 - 50 and 500 - 50.
    RectTransform& badge = Element("Badge", *_panel, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-50, -50}, {20, 20}});
    EXPECT_EQ(badge.GetWorldRect().Center(), Vector2(950, 450));
    Vector3 world = badge.GetTransform().Position();
    EXPECT_EQ(Vector2(world.x, world.y), Vector2(950, 450));

    // A drag sets the world position; the layout takes it over.
    badge.GetTransform().SetPosition({300, 200, 0});
    // Measured from the corner at (1000, 500), the point (300, 200) is (-700, -300).
    EXPECT_EQ(badge.AnchoredPosition(), Vector2(-700, -300));
    EXPECT_EQ(badge.GetWorldRect().Center(), Vector2(300, 200));

    // A new screen size keeps the anchored position: the badge follows its corner.
    badge.SetAnchoredPosition({-50, -50});
    Screen::SetSize(2000, 1000);
    // The corner is now at (2000, 1000), and the same offset of -50 leads to (1950, 950).
    EXPECT_EQ(badge.GetWorldRect().Center(), Vector2(1950, 950));
}

TEST_F(RectTransformTest, ScaleGrowsTheRectangleAroundThePivot) {
    RectTransform& icon = Element("Icon", *_panel, {.size = {100, 50}});
    icon.GetTransform().SetLocalScale({2, 2, 1});
    // The pivot stays at (500, 250) while the size doubles to 200 by 100, so the lower-left corner
    // moves out to (400, 200).
    ExpectRect(icon.GetWorldRect(), {400, 200, 200, 100}, "scaled");
}

}  // namespace
}  // namespace engine
