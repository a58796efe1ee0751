// The two ad test scenes, loaded by name as a developer opens them: buttons pick a format,
// load and show it, and the lifecycle callbacks are stacked on screen.

#include <gtest/gtest.h>

#include <string>

#include "ads/game/examples/AdLifecycleLogTest.h"
#include "ads/game/examples/IronSourceSdkAdLifecycleLogTest.h"
#include "ads/game/examples/OutputStack.h"
#include "ads/system/OQAdSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTestDriver.h"
#include "game/runner/character/RunnerTestSupport.h"
#include "sdk/mediation/MediationSdk.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// Both tests drive a scene through its buttons and judge it by the output text, the loading object
// and the ad system's state. The ad system and the SDK are global, so each test has to clear them.
class AdTestScenesTest : public testsupport::EngineTest {
protected:
    // The constructor runs before SetUp and the test body, so the types are registered before a
    // scene is loaded.
    AdTestScenesTest() { testing::RegisterAllTypes(); }
    // Before the engine goes: the mediation stand-in's worker may still be reporting.
    void TearDown() override {
        // The ad system is reset before the SDK beneath it is uninstalled, and both go before the
        // engine.
        ads::OQAdSystem::Reset();
        sdk::MediationSdk::Uninstall();
        EngineTest::TearDown();
    }

    template <class Controller>
    Controller& Open(const std::string& scene) {
        engine::SceneManager::LoadSceneNow(scene);
        // The controller's Start must have run by the time this returns: both tests check straight
        // away for the service that Init creates.
        Step(2);
        auto* controller = engine::SceneManager::FindFirstObjectOfType<Controller>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    void Press(const char* button) {
        engine::UiTestDriver driver(GetEngine());
        // "Load" becomes the path "AdTestCanvas/Load"; a failed click prints the button's name.
        EXPECT_TRUE(driver.Click(std::string("AdTestCanvas/") + button)) << button;
    }
    static std::string Output() {
        return engine::UiTestDriver::Find("AdTestCanvas/Output")->GetComponent<engine::Text>()->GetText();
    }
    template <class Controller>
    static bool LoadingShown(const Controller& scene) { return scene._loadingObject->ActiveSelf(); }
};

TEST_F(AdTestScenesTest, TheFrameworkSceneTracesLoadsAndIgnoresTheBanner) {
    auto& scene = Open<AdLifecycleLogTest>("AdLifecycleLogTest");
    ASSERT_NE(ads::OQAdSystem::Service(), nullptr);
    EXPECT_TRUE(ads::OQAdSystem::Service()->IsInitialized()) << "the mock adapter is ready inside Setup";
    EXPECT_TRUE(scene._systemDelegate->IsReady());

    Press("Banner");
    EXPECT_EQ(scene.TypeSelected(), ads::AdConfig::AdPlacementType::Banner);
    std::string before = Output();
    Press("Load");
    Press("Show");
    // These steps give late callbacks time to write, so the equal text below does not come from
    // reading too early.
    Step(5);
    EXPECT_EQ(Output(), before) << "a banner loads and shows nothing";

    Press("Interstitial");
    Press("Load");
    Step(5);
    EXPECT_NE(Output().find("Interstitial Ad Requested"), std::string::npos) << Output();
    // This host supplies no-op providers, so a load is expected to end in an error, which also
    // hides the loading object.
    EXPECT_NE(Output().find("Interstitial Ad Loading Error: "), std::string::npos) << Output();
    EXPECT_FALSE(LoadingShown(scene));

    Press("Rewarded");
    Press("Load");
    Step(5);
    EXPECT_NE(Output().find("Rewarded Ad Loading Error: "), std::string::npos) << Output();
    // New lines go in front of the old text, so a smaller position means a later line.
    EXPECT_LT(Output().find("Rewarded Ad Loading Error"), Output().find("Interstitial Ad Requested"))
        << "the newest line on top";
}

TEST_F(AdTestScenesTest, TheAdapterSceneStartsWithoutSetupAndOpensTheTestMenu) {
    auto& scene = Open<IronSourceSdkAdLifecycleLogTest>("IronSourceSdkAdLifecycleLogTest");
    ASSERT_TRUE(sdk::MediationSdk::IsInstalled()) << "the desktop stand-in, as no SDK was there";
    ASSERT_NE(ads::OQAdSystem::Service(), nullptr);
    EXPECT_FALSE(ads::OQAdSystem::Service()->IsInitialized()) << "no Setup in this scene";
    // Switched on by hand, so the check after Show proves that something hid it, not that it was
    // hidden all along.
    scene._loadingObject->SetActive(true);
    Press("Show");
    EXPECT_FALSE(LoadingShown(scene)) << "the show before readiness answered and hid the loading object";
    Press("Testmenu");
    bool validated = false;
    // The whole log is searched because the call's position among other SDK calls does not matter
    // here.
    for (const std::string& call : sdk::MediationSdk::CallLog()) {
        validated = validated || call == "validateIntegration()";
    }
    EXPECT_TRUE(validated);
}

}  // namespace
}  // namespace game
