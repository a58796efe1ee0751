#include "sdk/mediation/MediationSdk.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/NativeBridge.h"
#include "sdk/mediation/MediationPlaceholder.h"
#include "tests/support/EngineFixture.h"

namespace sdk {
namespace {

constexpr const char* kListener = "test.MediationListener";

struct Report {
    std::string name;
    nlohmann::json payload;
    std::thread::id thread;
};

// Speaks to the stand-in only through the bridge, as the game's side does.
class MediationSdkTest : public testsupport::EngineTest {
protected:
    void Install(MediationSdkOptions options) {
        MediationSdk::Install(std::move(options));
        engine::JavaClassDefinition listener;
        listener.StaticMethod("onEvent", [this](const engine::JavaArgs& args) {
            // Impressions arrive on the worker and the other events on the main thread, so both
            // write to this list.
            std::lock_guard lock(_mutex);
            _reports.push_back({args.at(0).As<std::string>(), nlohmann::json::parse(args.at(1).As<std::string>()),
                                std::this_thread::get_id()});
        });
        engine::NativeBridge::RegisterJavaClass(kListener, listener);
        // Named before init, since events raised without a listener are dropped.
        Call("setListener", {std::string(kListener)});
        Call("init", {std::string("key"), engine::JavaStringArray{"REWARDED_VIDEO", "INTERSTITIAL"}});
    }
    void TearDown() override {
        // Joins the worker while the fixture that the listener captured still exists.
        MediationSdk::Uninstall();
        EngineTest::TearDown();
    }
    static void Call(const std::string& method, const engine::JavaArgs& args = {}) {
        engine::JavaClass(MediationSdk::JavaClassName).CallStatic(method, args);
    }
    // Waiting before each step makes sure that reports handed over in the last one are queued when
    // the next Tick raises them. The final wait lets the last step's impressions arrive before the
    // test looks.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            MediationSdk::WaitForWorker();
            Step(1);
        }
        MediationSdk::WaitForWorker();
    }
    std::vector<std::string> Names() {
        std::lock_guard lock(_mutex);
        std::vector<std::string> names;
        for (const Report& r : _reports) {
            names.push_back(r.name);
        }
        return names;
    }
    std::vector<Report> Reports() {
        std::lock_guard lock(_mutex);
        return _reports;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _reports.clear();
    }

    std::mutex _mutex;
    std::vector<Report> _reports;
};

TEST_F(MediationSdkTest, InitialisesAfterItsFramesThenLoadsTheRewardedVideoItself) {
    MediationSdkOptions options;
    options.initAfterFrames = 3;
    Install(options);
    // Due on frame 3, the initialisation is raised on frame 4, so three frames are one too few.
    // The default fill, one frame later, comes due on 5 and is raised on 6.
    Frames(3);
    EXPECT_FALSE(MediationSdk::IsInitialized());
    Frames(2);
    EXPECT_TRUE(MediationSdk::IsInitialized());
    Frames(3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"onSdkInitializationCompleted", "onRewardedVideoAvailabilityChanged",
                                                 "RewardedVideo.onAdReady"}));
    EXPECT_TRUE(MediationSdk::IsAvailable(MediationFormat::RewardedVideo));
}

TEST_F(MediationSdkTest, NeverInitialisingAnswersLoadsWithAFailure) {
    MediationSdkOptions options;
    options.initAfterFrames = -1;
    Install(options);
    Frames(30);
    EXPECT_FALSE(MediationSdk::IsInitialized());
    Call("loadInterstitial");
    Frames(3);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Interstitial.onAdLoadFailed"}));
    EXPECT_EQ(Reports()[0].payload["error"]["code"], 508);
}

TEST_F(MediationSdkTest, ShowSequenceRaisesTheImpressionOnTheWorkerAndTheRestOnTheMainThread) {
    Install({});
    Frames(3);
    Call("loadInterstitial");
    Frames(3);
    Clear();
    Call("showInterstitial");
    Frames(10);
    std::vector<Report> reports = Reports();
    // The impression leads although the opened report stands ahead of it in the same answer: it
    // needs no Tick to be raised.
    ASSERT_EQ(Names(), (std::vector<std::string>{"onImpressionDataReady", "Interstitial.onAdOpened",
                                                 "Interstitial.onAdClicked", "Interstitial.onAdClosed"}));
    EXPECT_NE(reports[0].thread, std::this_thread::get_id());
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].thread, std::this_thread::get_id()) << reports[i].name;
    }
    EXPECT_FALSE(MediationSdk::IsAvailable(MediationFormat::Interstitial));
    std::vector<std::string> log = MediationSdk::CallLog();
    EXPECT_EQ(log.back(), "showInterstitial()");
}

TEST_F(MediationSdkTest, ShowWithoutAnAdFails) {
    MediationSdkOptions options;
    options.initAfterFrames = -1;
    Install(options);
    // A refused show schedules the failure alone, so no other event may follow.
    Call("showRewardedVideo");
    Frames(3);
    ASSERT_EQ(Names(), (std::vector<std::string>{"RewardedVideo.onAdShowFailed"}));
}

TEST_F(MediationSdkTest, DesktopPlaceholderShowsAndClosesByItsButtonOrItsTime) {
    MediationSdkOptions options = MediationSdkOptions::Desktop();
    options.placeholderSeconds = 1.0f;
    Install(options);
    // The initialisation is due at 5 and raised at 6; the fill is then due at 6 + 15 = 21 and
    // raised at 22, within the 30 frames.
    Frames(30);
    ASSERT_TRUE(MediationSdk::IsAvailable(MediationFormat::RewardedVideo));
    Call("showRewardedVideo");
    Frames(3);
    EXPECT_TRUE(MediationPlaceholder::IsShowing());
    // Nothing presses the button here; the one-second countdown ends the ad, and exactly one close
    // must follow.
    Frames(35);
    EXPECT_FALSE(MediationPlaceholder::IsShowing());
    std::vector<std::string> names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "RewardedVideo.onAdClosed"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "RewardedVideo.onAdRewarded"), 1);
}

}  // namespace
}  // namespace sdk
