/*
 * Runs the review module through whole prompts and reviews, with a fixed wall clock, a settable
 * application version and an installed review SDK whose options set the device level and the
 * failing requests. The fixture adds the controller and its host to one object; tests then set the
 * day and version, call Ask or ShowReview, and step frames so that scenes and tasks can move on.
 * Results are read from loaded scenes, launched reviews, the last opened URL and the stored
 * preferences.
 */
#include "game/ui/review/ReviewController.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/assets/Addressables.h"
#include "engine/core/Application.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/ui/review/AskForReviewDelegate.h"
#include "game/ui/review/AskForReviewScreen.h"
#include "game/ui/review/ReviewPreferences.h"
#include "game/ui/review/SkStoreReviewDateTime.h"
#include "sdk/review/InAppReviewSdk.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using namespace std::chrono;
using Option = ReviewPreferences::LastReviewOption;

class ReviewTest : public testsupport::EngineTest {
protected:
    // Clock, version and SDK are in place before the components are added, so the first fetch
    // already meets them; the closing steps give that fetch the frames it needs to finish.
    ReviewTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        // The scene handle is static and outlives a test; one left over would make IsOpen answer
        // for a scene of an earlier engine.
        AskForReviewScreen::Reset();
        engine::SceneManager::CreateScene("Main");
        engine::Settings::Set("app.version", "2.4.0");
        engine::Settings::Set("review.android_store_url", "https://store.example/details?id=tessaly");
        sdk::InAppReviewSdk::Install();
        SetDay(0);
        engine::SceneObject& object = engine::SceneObject::Create("Review");
        controller = &object.AddComponent<ReviewController>();
        host = &object.AddComponent<AskForReviewDelegate>();
        Step(4);
    }
    ~ReviewTest() override {
        sdk::InAppReviewSdk::Uninstall();
        AskForReviewScreen::Reset();
    }

    // Noon of day `day` after 2026-03-01.
    static void SetDay(int day) {
        engine::Time::SetWallClock(engine::WallClock::Fixed(sys_days(2026y / March / 1) + days(day) + hours(12)));
    }

    // Counts scenes instead of asking IsOpen, because a second copy of the prompt would go
    // unnoticed there.
    static int Prompts() {
        int count = 0;
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
            count += scene->Name() == "AskForReview" ? 1 : 0;
        }
        return count;
    }

    bool Ask() { return controller->TryAskingForReview(ReviewTrigger::CustomTrigger, "DebugTool"); }

    // Answers the prompt that is up and lets it close.
    void Answer(Option option) {
        AskForReviewScreen* screen = engine::SceneManager::FindFirstObjectOfType<AskForReviewScreen>();
        ASSERT_NE(screen, nullptr);
        if (option == Option::Yes) {
            screen->OnAcceptReview();
        } else {
            screen->UpdatePreferences(option);
        }
        Step(3);
    }

    ReviewController* controller = nullptr;
    AskForReviewDelegate* host = nullptr;
};

TEST_F(ReviewTest, AFirstTriggerAsksAndASecondOneWhileOpenDoesNothing) {
    EXPECT_EQ(ReviewPreferences::LastReviewOptionChosen(), Option::Unknown);
    EXPECT_TRUE(Ask());
    // Comes before another frame has run, so the prompt's scene can still be loading.
    Ask();
    Step(3);
    EXPECT_EQ(Prompts(), 1);
    EXPECT_TRUE(Ask()) << "the rules allow it, the host shows nothing more";
    Step(3);
    EXPECT_EQ(Prompts(), 1);
    Answer(Option::Later);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_FALSE(AskForReviewScreen::IsOpen());
}

TEST_F(ReviewTest, AnswersHoldTheNextPromptBack) {
    // The limits are tried on both sides: 2 and 3 days for Later, 29 and 30 for No, and a yes on
    // major version 2 against 2.9.9 and 3.0.0.
    struct Case {
        Option answer;
        int day;
        const char* version;
        bool asks;
    } cases[] = {
        {Option::Later, 0, "2.4.0", false}, {Option::Later, 2, "2.4.0", false}, {Option::Later, 3, "2.4.0", true},
        {Option::No, 29, "2.4.0", false},   {Option::No, 30, "2.4.0", true},    {Option::Yes, 400, "2.9.9", false},
        {Option::Yes, 400, "3.0.0", true},
    };
    for (const Case& c : cases) {
        // Drops the answer of the case before, which could hold back the first Ask.
        engine::Preferences::DeleteAll();
        engine::Settings::Set("app.version", "2.4.0");
        SetDay(0);
        ASSERT_TRUE(Ask());
        Step(3);
        Answer(c.answer);
        SetDay(c.day);
        engine::Settings::Set("app.version", c.version);
        EXPECT_EQ(Ask(), c.asks) << "answer " << static_cast<int>(c.answer) << ", day " << c.day << ", " << c.version;
        Step(3);
        // A prompt left up would keep the host from showing the next case's.
        if (AskForReviewScreen::IsOpen()) {
            Answer(Option::Later);
        }
    }
}

TEST_F(ReviewTest, AcceptingRunsTheInAppReviewWithinTheYearlyLimit) {
    // Day 1 goes to the store page for its unchanged version, day 4 because three prompts lie
    // within the year. On day 366 the cut-off falls on day 1, so the entry of day 0 is dropped,
    // two remain and 2.8.0 is newer than 2.6.0: the review runs in the app again.
    struct Step_ {
        int day;
        const char* version;
        bool inApp;
    } steps[] = {{0, "2.4.0", true}, {1, "2.4.0", false}, {2, "2.5.0", true},
                 {3, "2.6.0", true}, {4, "2.7.0", false}, {366, "2.8.0", true}};
    std::size_t launched = 0;
    for (const Step_& s : steps) {
        SetDay(s.day);
        engine::Settings::Set("app.version", s.version);
        // A known address first, so that a store page opened by ShowReview shows as a change.
        engine::Application::OpenURL("about:blank");
        controller->ShowReview();
        Step(5);
        bool ranInApp = sdk::InAppReviewSdk::LaunchedReviews().size() > launched;
        launched = sdk::InAppReviewSdk::LaunchedReviews().size();
        EXPECT_EQ(ranInApp, s.inApp) << "day " << s.day;
        EXPECT_EQ(engine::Application::LastOpenedURL() != "about:blank", !s.inApp) << "day " << s.day;
    }
    // The prompts of days 2, 3 and 366 remain.
    EXPECT_EQ(SkStoreReviewDateTime::Read()._list.size(), 3u);
}

TEST_F(ReviewTest, AnOldDeviceGetsTheStorePage) {
    // Equal to ReviewPopupMinimumAndroidVersion, which the level has to exceed.
    sdk::InAppReviewSdk::Options().sdkInt = 21;
    controller->ShowReview();
    Step(5);
    EXPECT_TRUE(sdk::InAppReviewSdk::LaunchedReviews().empty());
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://store.example/details?id=tessaly");
}

TEST_F(ReviewTest, ReviewInformationIsRetriedWithABackOffAndALimit) {
    EXPECT_TRUE(controller->HasReviewInfo()) << "fetched at set-up";
    controller->ShowReview();
    Step(5);
    EXPECT_FALSE(controller->HasReviewInfo()) << "used by the review";
    ASSERT_EQ(sdk::InAppReviewSdk::LaunchedReviews().size(), 1u);

    // More failures than the four attempts can use up.
    sdk::InAppReviewSdk::Options().failingRequests = 100;
    int before = controller->ReviewInfoRequests();
    SetDay(1);
    engine::Settings::Set("app.version", "2.5.0");
    controller->ShowReview();
    Step(15);
    EXPECT_EQ(controller->ReviewInfoRequests(), before + 1) << "the second attempt waits a second";
    StepUntil([&] { return controller->ReviewInfoRequests() == before + ReviewController::kReviewInfoAttempts; }, 400);
    // Leaves time for a fifth request to show itself, were there one.
    Step(400);
    EXPECT_EQ(controller->ReviewInfoRequests(), before + ReviewController::kReviewInfoAttempts) << "then it gives up";
    EXPECT_EQ(sdk::InAppReviewSdk::LaunchedReviews().size(), 1u);

    sdk::InAppReviewSdk::Options().failingRequests = 1;
    // The failed review of day 1 entered the history too, so this one needs a version above 2.5.0;
    // with two entries there is still room for a third.
    SetDay(2);
    engine::Settings::Set("app.version", "2.6.0");
    controller->ShowReview();
    StepUntil([] { return sdk::InAppReviewSdk::LaunchedReviews().size() == 2; }, 200);
    EXPECT_EQ(sdk::InAppReviewSdk::LaunchedReviews().size(), 2u) << "a failure then a success";
}

TEST_F(ReviewTest, VersionsAndDatesAreReadStrictly) {
    EXPECT_LT(CompareVersions("2.4", "2.4.0"), 0) << "a missing part is lower";
    EXPECT_GT(CompareVersions("3.0.0", "2.9.9"), 0);
    EXPECT_THROW(CompareVersions("2.x", "1.0"), std::invalid_argument);
    EXPECT_THROW(MajorVersion("7"), std::invalid_argument);
    EXPECT_EQ(MajorVersion("12.3"), 12);
    // Right in shape, but February has no 31st, so the calendar check rejects it.
    engine::Preferences::SetString(ReviewPreferences::LastShowTimeDateKey, "31-02-2026");
    EXPECT_EQ(ReviewPreferences::LastTimeShowed(), ReviewPreferences::MinimumDate());
    ReviewPreferences::SetLastTimeShowed(sys_days(2026y / March / 4));
    EXPECT_EQ(engine::Preferences::GetString(ReviewPreferences::LastShowTimeDateKey), "04-03-2026");
}

}  // namespace
}  // namespace game
