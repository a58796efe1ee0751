/*
 * Plays the count-down scene frame by frame and checks the text shown, the callbacks and the
 * unloading. Callbacks write their names to a journal, which gives the tests both the order and
 * the number of calls. Timing assumes 30 frames a second, so the callbacks are due about 99 frames
 * after the load.
 */
#include "game/ui/CountDownScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTestDriver.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class CountDownScreenTest : public testsupport::EngineTest {
protected:
    CountDownScreenTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        // The handle and the chain are static and outlast a test, so they are cleared on both
        // sides. A leftover callback would also point at a fixture that no longer exists.
        CountDownScreen::Reset();
    }
    ~CountDownScreenTest() override { CountDownScreen::Reset(); }

    static std::string Shown() {
        engine::SceneObject* text = engine::UiTestDriver::Find("CountDownCanvas/CountDownText");
        return text != nullptr ? text->GetComponent<engine::Text>()->GetText() : "<closed>";
    }

    std::vector<std::string> journal;
};

TEST_F(CountDownScreenTest, CountsOnUnscaledTimeWhilePaused) {
    engine::Time::SetTimeScale(0.0f);
    CountDownScreen::OpenScene([this] { journal.push_back("first"); });
    CountDownScreen::OpenScene([this] { journal.push_back("second"); });
    Step();
    EXPECT_EQ(Shown(), "3");
    // 31 frames leave about 1.97 s, which rounds up to 2; 30 more leave 0.97 s, which shows 1.
    Step(30);
    EXPECT_EQ(Shown(), "2");
    Step(30);
    EXPECT_EQ(Shown(), "1");

    int frames = StepUntil([this] { return !journal.empty(); }, 60);
    EXPECT_EQ(Shown(), "GO!");
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"})) << "both fired once, in order";
    EXPECT_NEAR(61 + frames, 3.3 * 30, 2.0) << "about 3.3 s after the load";

    StepUntil([] { return !CountDownScreen::IsOpen(); }, 60);
    // IsOpen turns false as soon as the handle is cleared; the extra frames let the unload finish
    // before the text is looked up.
    Step(2);
    EXPECT_EQ(Shown(), "<closed>");
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(engine::Addressables::ReferenceCount(), 0);
}

TEST_F(CountDownScreenTest, ALongFrameSkipsToGo) {
    CountDownScreen::OpenScene([this] { journal.push_back("ended"); });
    Step();
    EXPECT_EQ(Shown(), "3");
    GetEngine().Step(0.1);
    // Together with the step above this makes 4.1 s, beyond the 3.3 s at which the callback is
    // due, and the journal must still hold a single entry.
    for (int i = 0; i < 40; ++i) {
        GetEngine().Step(0.1);
    }
    EXPECT_EQ(journal, std::vector<std::string>{"ended"});
}

TEST_F(CountDownScreenTest, ACallbackAddedWhileGoFadesOutGetsACountDownOfItsOwn) {
    CountDownScreen::OpenScene([this] { journal.push_back("resume"); });
    StepUntil([this] { return !journal.empty(); }, 200);
    ASSERT_TRUE(CountDownScreen::IsOpen()) << "GO! is still fading out";
    CountDownScreen::OpenScene([this] { journal.push_back("second chance"); });

    // The rest of the fade-out takes about 15 frames and the second count-down about 99, so 200
    // frames leave room to spare.
    StepUntil([this] { return journal.size() == 2; }, 200);
    EXPECT_EQ(journal, (std::vector<std::string>{"resume", "second chance"}));
    StepUntil([] { return !CountDownScreen::IsOpen(); }, 60);
    Step(2);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("CountDownScene"), nullptr);
    // Two scenes were loaded one after the other, and both references must have been given back.
    EXPECT_EQ(engine::Addressables::ReferenceCount(), 0);
}

}  // namespace
}  // namespace game
