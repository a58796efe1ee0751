// The game's one-shot rewarded listeners: which callback decides, and that only the first
// one is reported.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/game/AwaitForAdCloseRewardedAdListener.h"
#include "ads/game/FallibleRewardedAdListener.h"
#include "ads/system/OQAdSystem.h"
#include "engine/tasks/TaskHandle.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using Callback = std::function<void(OneShotRewardedAdListener&, ads::RawAdDataPtr)>;

// These take the common base, so the same sequence can drive either listener. The sender is null
// because the listeners ignore it.
const Callback kReward = [](OneShotRewardedAdListener& l, ads::RawAdDataPtr d) { l.OnUserEarnedRewardFromAd(nullptr, d); };
const Callback kClose = [](OneShotRewardedAdListener& l, ads::RawAdDataPtr d) { l.OnAdClosed(nullptr, d); };
const Callback kLoadError = [](OneShotRewardedAdListener& l, ads::RawAdDataPtr d) { l.OnAdLoadingError(nullptr, d); };
const Callback kShowError = [](OneShotRewardedAdListener& l, ads::RawAdDataPtr d) { l.OnAdShowingError(nullptr, d); };

// One sequence of callbacks with the single answer it must produce. awaitClose picks the listener
// under test, and dataFrom is an index into callbacks.
struct Case {
    const char* name;
    bool awaitClose;
    std::vector<Callback> callbacks;
    // The callback whose data the one answer carries (-1: none).
    int dataFrom;
    bool loadError;
    bool showError;
};

// Shows where the two listeners differ: for a reward followed by a close, the fallible one answers
// with the reward's data (index 0) and the other with the close's (index 1). A close without a
// reward gives the fallible one an answer with neither data nor an error flag.
TEST(RewardedAdListenersTest, TheFirstDecidingCallbackIsTheOneAnswer) {
    const Case cases[] = {
        {"fallible: reward then close", false, {kReward, kClose}, 0, false, false},
        {"fallible: close without reward", false, {kClose, kReward}, -1, false, false},
        {"fallible: load error", false, {kLoadError, kReward, kClose}, -1, true, false},
        {"fallible: show error", false, {kShowError}, -1, false, true},
        {"await close: reward then close", true, {kReward, kClose}, 1, false, false},
        {"await close: close without reward", true, {kClose, kReward, kClose}, 0, false, false},
        {"await close: load error", true, {kLoadError, kClose}, -1, true, false},
        {"await close: show error", true, {kShowError, kClose}, -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AdResponse> answers;
        auto handler = [&answers](AdResponse response) { answers.push_back(std::move(response)); };
        std::shared_ptr<OneShotRewardedAdListener> listener;
        if (c.awaitClose) {
            listener = std::make_shared<AwaitForAdCloseRewardedAdListener>(handler);
        } else {
            listener = std::make_shared<FallibleRewardedAdListener>(handler);
        }
        std::vector<ads::RawAdDataPtr> data;
        for (const Callback& callback : c.callbacks) {
            // Each callback gets its own data object, so comparing pointers tells which callback
            // the answer came from.
            data.push_back(std::make_shared<ads::RawAdData>());
            callback(*listener, data.back());
        }
        // Exactly one answer, however many callbacks followed, because the handler is dropped at
        // first use. The check must stop the test on failure, since answers[0] is read next.
        ASSERT_EQ(answers.size(), 1U);
        EXPECT_EQ(answers[0].IsValid(), c.dataFrom >= 0);
        EXPECT_EQ(answers[0].AdData, c.dataFrom >= 0 ? data[c.dataFrom] : nullptr);
        EXPECT_EQ(answers[0].ErrorOnLoading, c.loadError);
        EXPECT_EQ(answers[0].ErrorOnShowing, c.showError);
    }
}

class ShowAsyncTest : public testsupport::EngineTest {
protected:
    // The ad system and the overlay are static, so both are reset to keep them out of other tests.
    ~ShowAsyncTest() override {
        ads::OQAdSystem::Reset();
        WaitingScreen::Reset();
    }
};

TEST_F(ShowAsyncTest, AShowThatCannotHappenAnswersAndHidesTheOverlay) {
    WaitingScreen::Reset();
    auto location = std::make_shared<ads::AdLocationConfig>("results_bonus_coins", ads::AdConfig::AdPlacementType::Rewarded);
    engine::TaskHandle<AdResponse> handle = engine::Start(FallibleRewardedAdListener::ShowAsync(location));
    // The error callback runs inside ShowAd, so the result is set before ShowAsync returns its
    // task. The handle is therefore done without a single frame being run.
    ASSERT_TRUE(handle.IsDone()) << "no ad system: the showing error comes inside the call";
    AdResponse response = handle.Result();
    EXPECT_TRUE(response.ErrorOnShowing);
    EXPECT_FALSE(response.IsValid());
    // The overlay was shown before the ad was requested, so the error path has to hide it as well.
    EXPECT_FALSE(WaitingScreen::IsVisible());
}

}  // namespace
}  // namespace game
