#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// A full-screen 400 x 200 view over a list 600 high, pinned to the top.
class ScrollRectTest : public testsupport::EngineTest {
protected:
    ScrollRectTest() {
        Screen::SetSize(400, 200);
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        SceneObject& view = SceneObject::Create("List", &canvas.GetTransform());
        auto& viewRect = view.AddComponent<RectTransform>();
        viewRect.SetAnchorMin({0, 0});
        viewRect.SetAnchorMax({1, 1});
        viewRect.SetSizeDelta({0, 0});
        view.AddComponent<Image>();
        SceneObject& content = SceneObject::Create("Content", &view.GetTransform());
        _content = &content.AddComponent<RectTransform>();
        _content->SetAnchorMin({0, 1});
        _content->SetAnchorMax({1, 1});
        _content->SetPivot({0.5f, 1});
        _content->SetSizeDelta({0, 600});
        _scroll = &view.AddComponent<ScrollRect>();
        _scroll->SetContent(_content);
        _scroll->SetHorizontal(false);
        _scroll->OnValueChanged().Add([this](Vector2 p) { _positions.push_back(p.y); });
        Step();
    }
    ~ScrollRectTest() override { Screen::Reset(); }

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
    EXPECT_TRUE(_positions.empty()) << "raised in LateUpdate";
    Step();
    EXPECT_EQ(_positions, (std::vector<float>{0.5f}));
    Step();
    EXPECT_EQ(_positions.size(), 1u) << "nothing moved";
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFingerWithinTheEdges) {
    _scroll->SetMovementType(ScrollMovementType::Clamped);
    UiTestDriver driver(GetEngine());
    ASSERT_TRUE(driver.Drag("Canvas/List", {0, 100}, 4));
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 100.0f);
    EXPECT_FLOAT_EQ(_scroll->VerticalNormalizedPosition(), 0.75f);
    ASSERT_FALSE(_positions.empty());
    EXPECT_FLOAT_EQ(_positions.back(), 0.75f);

    ASSERT_TRUE(driver.Drag("Canvas/List", {0, -300}, 4));
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 0.0f) << "clamped at the top";
}

TEST_F(ScrollRectTest, AnElasticPullPastTheEdgeStretchesThenEasesBack) {
    UiTestDriver driver(GetEngine());
    ASSERT_TRUE(driver.Drag("Canvas/List", {0, -100}, 4));
    float pulled = _content->AnchoredPosition().y;
    EXPECT_LT(pulled, -1.0f);
    EXPECT_GT(pulled, -100.0f) << "it gives less than the finger pulled";
    Step(60);
    EXPECT_NEAR(_content->AnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(_scroll->VerticalNormalizedPosition(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
