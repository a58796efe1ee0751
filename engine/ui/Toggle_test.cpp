/*
 * Checks toggles in a shared group through simulated clicks and direct calls. Every change event
 * is written to one journal as name and state, so the tests can verify the order across toggles
 * and also that nothing was raised. Clicks are aimed by path, which is why each toggle gets its
 * own name and place on the canvas.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestCanvas.h"

namespace engine {
namespace {

using testsupport::UiTestCanvas;

class ToggleTest : public testsupport::EngineTest {
protected:
    ToggleTest() {
        _canvas = &UiTestCanvas::AddCanvas();
        _group = &_canvas->AddComponent<ToggleGroup>();
    }

    // Toggles side by side, 100 pixels wide each, in the group.
    Toggle& Add(const std::string& name, bool on) {
        // Left edges run 0, 100, 200, so three toggles fill the 300 wide screen without
        // overlapping.
        float left = 100.0f * static_cast<float>(_count++);
        SceneObject& o = UiTestCanvas::Widget(name, *_canvas, {{0, 0}, {0, 1}, {0, 0.5f}, {left, 0}, {100, 0}});
        Toggle& t = o.AddComponent<Toggle>();
        // The state is set before joining: a new toggle starts on, and joining like that would
        // turn off the members added earlier. The listener comes last, so this toggle's own setup
        // stays out of the journal.
        t.SetIsOnWithoutNotify(on);
        t.SetGroup(_group);
        t.OnValueChanged().Add([this, name](bool value) { _journal.push_back(name + (value ? " on" : " off")); });
        return t;
    }

    UiTestCanvas _screen{300, 100};
    SceneObject* _canvas = nullptr;
    ToggleGroup* _group = nullptr;
    int _count = 0;
    std::vector<std::string> _journal;
};

TEST_F(ToggleTest, AGroupKeepsOneToggleOn) {
    Toggle& music = Add("Music", true);
    Toggle& sound = Add("Sound", false);
    Toggle& voice = Add("Voice", false);
    UiTestDriver driver(GetEngine());

    EXPECT_TRUE(driver.Click("Canvas/Sound"));
    // The group turns Music off before Sound raises its own event.
    EXPECT_EQ(_journal, (std::vector<std::string>{"Music off", "Sound on"}));
    EXPECT_FALSE(music.IsOn());
    EXPECT_TRUE(sound.IsOn());

    _journal.clear();
    EXPECT_TRUE(driver.Click("Canvas/Sound"));
    EXPECT_TRUE(sound.IsOn()) << "the last toggle on stays on";
    EXPECT_TRUE(_journal.empty()) << "nothing changed, so nothing is raised";

    _group->SetAllowSwitchOff(true);
    EXPECT_TRUE(driver.Click("Canvas/Sound"));
    EXPECT_EQ(_journal, (std::vector<std::string>{"Sound off"}));
    EXPECT_FALSE(_group->AnyTogglesOn());

    _journal.clear();
    voice.SetInteractable(false);
    // The click still reaches the object, so the driver returns true; it is the toggle that
    // ignores it.
    EXPECT_TRUE(driver.Click("Canvas/Voice"));
    EXPECT_FALSE(voice.IsOn());
    voice.SetIsOn(true);
    EXPECT_EQ(_journal, (std::vector<std::string>{"Voice on"})) << "code may still set it";
}

TEST_F(ToggleTest, AGroupStartsWithItsFirstToggleOnWhenNoneIs) {
    Toggle& first = Add("First", false);
    Toggle& second = Add("Second", false);
    // The group's Start runs in this frame and turns on its first member.
    Step();
    EXPECT_TRUE(first.IsOn());
    EXPECT_FALSE(second.IsOn());

    second.GetSceneObject().SetActive(false);
    // Deactivating took Second out of the group, so turning it on has no group to notify and First
    // keeps its state.
    second.SetIsOn(true);
    EXPECT_TRUE(first.IsOn()) << "a toggle out of the hierarchy has left its group";
}

}  // namespace
}  // namespace engine
