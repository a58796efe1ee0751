/*
 * Counts loaded overlay scenes and Addressables references frame by frame, to check that shows and
 * hides pair up and that each load is released once.
 */
#include "game/ui/WaitingScreen.h"

#include <gtest/gtest.h>

#include "engine/assets/Addressables.h"
#include "engine/core/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class WaitingScreenTest : public testsupport::EngineTest {
protected:
    WaitingScreenTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        // The flag and handle are static and outlive a test's engine, so they are cleared on both
        // sides of each test.
        WaitingScreen::Reset();
    }
    ~WaitingScreenTest() override { WaitingScreen::Reset(); }

    static int Overlays() {
        // Counts scenes instead of testing for one, so a doubled load shows up as 2.
        int count = 0;
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
            count += scene->Name() == "WaitingScene" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(WaitingScreenTest, ShowsAndHidesAreIdempotent) {
    WaitingScreen::ShowWaitingScreen();
    WaitingScreen::ShowWaitingScreen();
    Step();
    EXPECT_EQ(Overlays(), 1);
    EXPECT_EQ(engine::Addressables::ReferenceCount(WaitingScreen::SceneKey), 1);

    WaitingScreen::HideWaitingScreen();
    WaitingScreen::HideWaitingScreen();
    Step(2);
    EXPECT_EQ(Overlays(), 1) << "the overlay stays through the two frames after the hide";
    // The third frame after the hide ends the wait; the fourth leaves room for the unload to
    // finish.
    Step();
    Step();
    EXPECT_EQ(Overlays(), 0);
    EXPECT_EQ(engine::Addressables::ReferenceCount(WaitingScreen::SceneKey), 0);
    EXPECT_EQ(engine::Addressables::DoubleReleaseCount(), 0);
}

TEST_F(WaitingScreenTest, AShowDuringAHideKeepsItsOwnOverlay) {
    WaitingScreen::ShowWaitingScreen();
    Step();
    WaitingScreen::HideWaitingScreen();
    Step();
    WaitingScreen::ShowWaitingScreen();
    // Six frames outlast the first hide's wait, so its release has happened before the count is
    // taken.
    Step(6);
    EXPECT_EQ(Overlays(), 1) << "the old hide took only the overlay of the show before it";
    EXPECT_TRUE(WaitingScreen::IsVisible());

    WaitingScreen::HideWaitingScreen();
    Step(5);
    EXPECT_EQ(Overlays(), 0);
    EXPECT_EQ(engine::Addressables::ReferenceCount(), 0);
}

}  // namespace
}  // namespace game
