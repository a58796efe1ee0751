/*
 * Checks how a slider bounds and rounds its value, which requests raise an event, and how pointer
 * input maps to values. Each raised value is recorded in order, so a test can compare the whole
 * sequence or just the first entry. The pointer tests rely on the slider covering x 100 to 300,
 * with its centre at 200.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestCanvas.h"

namespace engine {
namespace {

using testsupport::RectLayout;
using testsupport::UiTestCanvas;

class SliderTest : public testsupport::EngineTest {
protected:
    SliderTest() {
        // 100..300 across, 30..70 up
        SceneObject& o = UiTestCanvas::Widget("Volume", UiTestCanvas::AddCanvas(), RectLayout::Stretched({-200, -60}));
        _slider = &o.AddComponent<Slider>();
        _slider->OnValueChanged().Add([this](float v) { _values.push_back(v); });
    }

    // Members are initialized before the constructor body runs, so the screen is set up by the
    // time the canvas is added.
    UiTestCanvas _screen{400, 100};
    Slider* _slider = nullptr;
    std::vector<float> _values;
};

TEST_F(SliderTest, KeepsItsValueWithinTheRangeAndRaisesOnlyRealChanges) {
    struct Case {
        float min, max;
        bool whole;
        float set, kept;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2.0f, 1.0f},   {0, 1, false, -3.0f, 0.0f},
        {0, 10, true, 3.4f, 3.0f},   {0, 10, true, 3.6f, 4.0f},   {-5, 5, false, -7.0f, -5.0f},
        {5, 1, false, 9.0f, 5.0f},   // bounds given the wrong way round still bound it
    };
    // One slider goes through all rows, so the bounds and rounding of the previous row hold until
    // the setters replace them. SetValue comes last and is judged by the row's own settings.
    for (const Case& c : cases) {
        _slider->SetValueWithoutNotify(0.5f);
        _slider->SetMinValue(c.min);
        _slider->SetMaxValue(c.max);
        _slider->SetWholeNumbers(c.whole);
        _slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(_slider->Value(), c.kept) << c.min << ".." << c.max << " set " << c.set;
    }

    _slider->SetMinValue(0);
    _slider->SetMaxValue(1);
    _slider->SetWholeNumbers(false);
    _slider->SetValue(0.5f);
    // Returning to 0..1 pulled the last row's 5 down to 1, and setting 0.5 was a change too; both
    // raised events that must not count below.
    _values.clear();
    _slider->SetValue(0.5f);
    _slider->SetValue(7.0f);
    _slider->SetValue(8.0f);  // still kept at 1: no change
    EXPECT_EQ(_values, (std::vector<float>{1.0f}));
    EXPECT_FLOAT_EQ(_slider->NormalizedValue(), 1.0f);
}

TEST_F(SliderTest, PressingAndDraggingMoveTheValueAlongTheSlider) {
    UiTestDriver driver(GetEngine());
    // The pointer goes from x 200 to 250, and (250 - 100) / 200 = 0.75.
    ASSERT_TRUE(driver.Drag("Canvas/Volume", {50, 0}, 2));  // from the middle to three quarters
    ASSERT_FALSE(_values.empty());
    EXPECT_FLOAT_EQ(_values.front(), 0.5f) << "the press sets the value where it lands";
    EXPECT_FLOAT_EQ(_slider->Value(), 0.75f);

    _slider->SetDirection(SliderDirection::RightToLeft);
    // The direction change leaves the value at 0.75; the click at the centre then gives 1 - 0.5 =
    // 0.5.
    driver.Click("Canvas/Volume");
    EXPECT_FLOAT_EQ(_slider->Value(), 0.5f);
}

}  // namespace
}  // namespace engine
