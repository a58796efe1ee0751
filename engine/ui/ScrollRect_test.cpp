/*
 * Checks a vertical scroll view inside a stepped engine: positions set from code, a clamped drag
 * and an elastic one. A listener records the vertical part of each raised position, so the tests
 * see when an event came as well as what it held. With 600 of content in a view 200 high, 400 is
 * hidden, and the expected numbers follow from that.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestCanvas.h"

namespace engine {
namespace {

using testsupport::RectLayout;
using testsupport::UiTestCanvas;

// A full-screen 400 x 200 view over a list 600 high, pinned to the top.
class ScrollRectTest : public testsupport::EngineTest {
protected:
    ScrollRectTest() {
        SceneObject& view = UiTestCanvas::Widget("List", UiTestCanvas::AddCanvas(), RectLayout::Stretched());
        // The content hangs by its top edge from the top of the view, so an anchored y of 0 shows
        // the start of the list and 400 shows its end.
        _content = &UiTestCanvas::Element("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 600}});
        _scroll = &view.AddComponent<ScrollRect>();
        _scroll->SetContent(_content);
        _scroll->SetHorizontal(false);
        _scroll->OnValueChanged().Add([this](Vector2 p) { _positions.push_back(p.y); });
        Step();
    }

    UiTestCanvas _screen{400, 200};

    RectTransform* _content = nullptr;
    ScrollRect* _scroll = nullptr;
    std::vector<float> _positions;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsOverTheHiddenPart) {
    EXPECT_FLOAT_EQ(_scroll->VerticalNormalizedPosition(), 1.0f);
    _scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 400.0f);
    _scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 200.0f);
    // Both moves fall within one frame, so the next step is expected to raise one event holding
    // only the last position.
    EXPECT_TRUE(_positions.empty()) << "raised in LateUpdate";
    Step();
    EXPECT_EQ(_positions, (std::vector<float>{0.5f}));
    Step();
    EXPECT_EQ(_positions.size(), 1u) << "nothing moved";
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFingerWithinTheEdges) {
    _scroll->SetMovementType(ScrollMovementType::Clamped);
    UiTestDriver driver(GetEngine());
    // Dragging up by 100 uses up 100 of the hidden 400, which leaves 1 - 100 / 400 = 0.75.
    ASSERT_TRUE(driver.Drag("Canvas/List", {0, 100}, 4));
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 100.0f);
    EXPECT_FLOAT_EQ(_scroll->VerticalNormalizedPosition(), 0.75f);
    ASSERT_FALSE(_positions.empty());
    EXPECT_FLOAT_EQ(_positions.back(), 0.75f);

    // From 100, a pull of 300 down would end at -200 if nothing held it.
    ASSERT_TRUE(driver.Drag("Canvas/List", {0, -300}, 4));
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 0.0f) << "clamped at the top";
}

TEST_F(ScrollRectTest, AnElasticPullPastTheEdgeStretchesThenEasesBack) {
    UiTestDriver driver(GetEngine());
    ASSERT_TRUE(driver.Drag("Canvas/List", {0, -100}, 4));
    float pulled = _content->AnchoredPosition().y;
    EXPECT_LT(pulled, -1.0f);
    EXPECT_GT(pulled, -100.0f) << "it gives less than the finger pulled";
    // The drag has already been released, so these frames let the overshoot ease out; the
    // tolerances allow for a small remainder.
    Step(60);
    EXPECT_NEAR(_content->AnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(_scroll->VerticalNormalizedPosition(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
