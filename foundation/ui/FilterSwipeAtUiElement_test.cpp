/*
 * Drives the swipe filters by calling their drag handlers directly, without an event system. The
 * fixture nests an inner scroll view with a filter inside an outer one, and a recorder beside the
 * outer view counts what is delivered there. A kept drag leaves the counts alone, while a
 * forwarded one raises begins, drags and ends together. The tests vary the direction, the blocked
 * axes, the sensibility, the target and the kind of filter.
 */
#include "foundation/ui/FilterSwipeAtUiElement.h"

#include <gtest/gtest.h>

#include "engine/core/EngineTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "tests/support/EngineFixture.h"

namespace foundation {
namespace {

// The outer view's side of a drag, as the event system would deliver it.
class DragRecorder : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData&) override { ++begins; }
    void OnDrag(engine::PointerEventData&) override { ++drags; }
    void OnEndDrag(engine::PointerEventData&) override { ++ends; }
    int begins = 0;
    int drags = 0;
    int ends = 0;
};

class FilterSwipeTest : public testsupport::EngineTest {
protected:
    FilterSwipeTest() {
        engine::RegisterEngineTypes();
        engine::SceneObject& outer = engine::SceneObject::Create("Outer");
        // The recorder shares the object of the scroll view that becomes the target, because
        // events are delivered to that object and not to the view alone.
        outerView = &outer.AddComponent<engine::ScrollRect>();
        recorder = &outer.AddComponent<DragRecorder>();
        engine::SceneObject& inner = engine::SceneObject::Create("Inner", &outer.GetTransform());
        inner.SetActive(false);
        // Added before the filter, whose Awake looks the scroll view up once and keeps what it
        // found.
        innerView = &inner.AddComponent<engine::ScrollRect>();
        innerView->SetHorizontal(true);
        innerView->SetVertical(true);
        filter = &inner.AddComponent<FilterSwipeAtUiElement>();
        filter->_scrollTarget = outerView;
        inner.SetActive(true);
    }

    // One whole gesture with the same delta throughout. The inner view's flags are sampled after
    // the begin, since the end restores them and would hide the change.
    void Drag(engine::Vector2 delta) {
        engine::PointerEventData data;
        data.delta = delta;
        filter->OnBeginDrag(data);
        during = {innerView->Horizontal(), innerView->Vertical()};
        filter->OnDrag(data);
        filter->OnEndDrag(data);
    }

    engine::ScrollRect* outerView = nullptr;
    engine::ScrollRect* innerView = nullptr;
    DragRecorder* recorder = nullptr;
    FilterSwipeAtUiElement* filter = nullptr;
    std::pair<bool, bool> during;
};

TEST_F(FilterSwipeTest, ADragAlongABlockedAxisStaysAndAnyOtherIsPassedOn) {
    struct Case {
        engine::Vector2 delta;
        bool blockVertical;
        bool blockHorizontal;
        bool stays;
    };
    // Traced: (0, 10) is all vertical and stays when vertical is blocked, while (10, 0) does not.
    // A zero delta has no direction and is passed on although both axes are blocked. (10, 3) is
    // passed on because neither axis is.
    for (const Case& c : {Case{{0, 10}, true, false, true}, Case{{10, 0}, true, false, false},
                          Case{{7.07f, 7.07f}, true, false, true},  // 45 degrees: 0.707 > 0.5
                          Case{{10, 0}, false, true, true}, Case{{0, 0}, true, true, false},
                          Case{{10, 3}, false, false, false}}) {
        filter->_blockVerticalSwipe = c.blockVertical;
        filter->_blockHorizontalSwipe = c.blockHorizontal;
        // The recorder counts across all cases, so each case compares with the count just before
        // its own drag.
        const int before = recorder->begins;
        Drag(c.delta);
        EXPECT_EQ(recorder->begins == before, c.stays) << c.delta.x << ", " << c.delta.y;
        // Both flags were set to true in the fixture, so a false here can only come from the
        // filter.
        EXPECT_EQ(during, c.stays ? std::make_pair(true, true) : std::make_pair(false, false))
            << "the inner view scrolls only with a drag it keeps";
        EXPECT_TRUE(innerView->Horizontal() && innerView->Vertical()) << "restored at the end";
        EXPECT_FALSE(filter->IsDragging());
    }
    // Each of the three forwarded cases must also deliver its drag and its end, and the kept ones
    // none of either.
    EXPECT_EQ(recorder->drags, recorder->begins);
    EXPECT_EQ(recorder->ends, recorder->begins);
}

TEST_F(FilterSwipeTest, TheSensibilityMovesTheSplitAndWithoutATargetNothingIsDelivered) {
    filter->_blockVerticalSwipe = true;
    filter->_verticalSensibility = 1.8f;  // a component above 0.9 is needed
    // The length is about 10, so the vertical part is 0.866: above the default limit of 0.5 but
    // below 0.9.
    EXPECT_FALSE(filter->KeepsDrag({5, 8.66f}));
    // 10 / 10.05 is about 0.995, which is over the raised limit.
    EXPECT_TRUE(filter->KeepsDrag({1, 10}));
    filter->_scrollTarget = nullptr;
    // Horizontal is not blocked, so the filter would forward this drag, but the empty target
    // swallows it.
    Drag({10, 0});
    EXPECT_EQ(recorder->begins, 0);
}

TEST_F(FilterSwipeTest, WithoutAScrollViewOfItsOwnTheFilterOnlyDecidesAndDelivers) {
    engine::SceneObject& plain = engine::SceneObject::Create("Plain", &outerView->GetTransform());
    auto& noScroll = plain.AddComponent<FilterSwipeAtUiElementNoScroll>();
    noScroll._scrollTarget = outerView;
    // The drag below is purely vertical, so blocking the horizontal axis does not hold it back.
    noScroll._blockHorizontalSwipe = true;
    engine::PointerEventData data;
    data.delta = {0, 5};
    noScroll.OnBeginDrag(data);
    noScroll.OnDrag(data);
    noScroll.OnEndDrag(data);
    EXPECT_EQ(recorder->begins, 1);
    EXPECT_EQ(recorder->ends, 1);
}

}  // namespace
}  // namespace foundation
