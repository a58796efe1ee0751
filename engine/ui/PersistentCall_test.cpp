/*
 * Loads a scene from JSON whose button and slider bind their events to methods of a test
 * component, then fires those events. The component writes each call into a journal owned by the
 * fixture, while a log capture counts the calls that could not run. Types must be registered
 * before the scene loads, and the journal attached after it, since loading creates the component.
 */
#include "engine/ui/PersistentCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class TestScreen : public Component {
public:
    // Must be set before any method below runs, as they write through it unchecked.
    std::vector<std::string>* journal = nullptr;

    void Close() { journal->push_back("close"); }
    void Open(const std::string& name) { journal->push_back("open " + name); }
    // std::to_string prints six decimals, so 0.25 is recorded as "volume 0.250000".
    void SetVolume(float volume) { journal->push_back("volume " + std::to_string(volume)); }
};

class PersistentCallTest : public testsupport::EngineTest {
protected:
    PersistentCallTest() {
        RegisterEngineTypes();
        TypeBuilder<TestScreen>("TestScreen")
            .Method("Close", &TestScreen::Close)
            .Method("Open", &TestScreen::Open)
            .Method("SetVolume", &TestScreen::SetVolume);
        // With the default size of 100 by 100, the button spans x 50 to 150 and the slider 250 to
        // 350, so a click on one misses the other.
        Screen::SetSize(400, 200);
        // Of the button's five calls the first and third can run. The others fail in three
        // different ways: an unregistered method, text where a float is needed, and a target
        // without the component.
        Assets::AddDocument("scenes/Settings", nlohmann::json::parse(R"({"type": "Scene", "objects": [
          {"id": "screen", "name": "Screen", "components": [{"type": "TestScreen"}]},
          {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
            {"name": "Close", "components": [
              {"type": "RectTransform", "fields": {"anchoredPosition": [-100, 0]}}, {"type": "Image"},
              {"type": "Button", "fields": {"onClick": [
                {"target": {"ref": "screen"}, "component": "TestScreen", "method": "Close"},
                {"target": {"ref": "screen"}, "component": "TestScreen", "method": "Missing"},
                {"target": {"ref": "screen"}, "component": "TestScreen", "method": "Open", "argument": "Shop"},
                {"target": {"ref": "screen"}, "component": "TestScreen", "method": "SetVolume", "argument": "loud"},
                {"target": {"ref": "canvas"}, "component": "TestScreen", "method": "Close"}]}}]},
            {"name": "Music", "components": [
              {"type": "RectTransform", "fields": {"anchoredPosition": [100, 0]}}, {"type": "Image"},
              {"type": "Slider", "fields": {"onValueChanged": [
                {"target": {"ref": "screen"}, "component": "TestScreen", "method": "SetVolume"}]}}]}]}]})"));
    }
    // Undoes the screen size so that it does not carry over into other tests.
    ~PersistentCallTest() override { Screen::Reset(); }

    std::vector<std::string> _journal;
};

TEST_F(PersistentCallTest, SceneDataBindsWidgetEventsToRegisteredMethods) {
    SceneManager::LoadSceneNow("Settings");
    SceneManager::FindFirstObjectOfType<TestScreen>()->journal = &_journal;

    LogCapture log;
    UiTestDriver driver(GetEngine());
    EXPECT_TRUE(driver.Click("Canvas/Close"));
    // "open Shop" comes after the failed call to Missing, which shows that a failure does not stop
    // the calls behind it.
    EXPECT_EQ(_journal, (std::vector<std::string>{"close", "open Shop"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << "an unknown method, a text for a float, a missing component";
    EXPECT_TRUE(log.Contains("Call TestScreen.Missing bound on 'Close': no such registered method"));
    EXPECT_TRUE(log.Contains("'Canvas' has no TestScreen"));

    _journal.clear();
    // Set from code without a pointer, the slider still raises its event and hands 0.25 to the
    // bound method.
    UiTestDriver::Find("Canvas/Music")->GetComponent<Slider>()->SetValue(0.25f);
    EXPECT_EQ(_journal, (std::vector<std::string>{"volume 0.250000"})) << "without an argument the call takes the value";
}

}  // namespace
}  // namespace engine
