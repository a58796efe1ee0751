/*
 * Drives the legal wizard's screens and the wizard itself without the game's own scenes.
 * LegalWizardTest fixes the date, starts each test with a fresh profile instance and builds the
 * terms and consent screens in code; its tests start a screen's Run, click the buttons and look at
 * the task, the widgets and the save file. LegalWizardSceneTest puts a LegalWizard on a
 * WizardController with one step that the test finishes or fails by hand, to see whether the next
 * scene loads.
 */
#include "game/flow/startup/LegalWizard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskHandle.h"
#include "game/flow/PlayerData.h"
#include "game/flow/startup/AdvertisementConsentScreen.h"
#include "game/flow/startup/TermsScreen.h"
#include "game/ui/WizardController.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using Preference = PlayerData::AdTargetingPreference;
constexpr const char* kNoYear = "Pick a year";

// Gives the same fixed answer to the request and to the earlier-authorisation query, so a test
// case needs just one flag for the permission.
class ScriptedTracking final : public IUserTrackingPermissionRequestPlugin {
public:
    explicit ScriptedTracking(bool authorised) : _authorised(authorised) {}
    engine::Task<UserTrackingResponse> RequestTracking() override { return Answer(_authorised); }
    bool WasTrackingAuthorized() override { return _authorised; }

private:
    // A static coroutine that takes the flag by value keeps its own copy in its frame and does not
    // depend on the plugin object.
    static engine::Task<UserTrackingResponse> Answer(bool authorised) {
        co_return UserTrackingResponse(authorised, "scripted");
    }
    bool _authorised;
};

class LegalWizardTest : public testsupport::EngineTest {
protected:
    LegalWizardTest() {
        using namespace std::chrono;
        // The years on offer depend on the current date. With the clock fixed in 2026, a minimum
        // age of 13 gives 2013, whatever day the tests run.
        engine::Time::SetWallClock(engine::WallClock::Fixed(sys_days(2026y / March / 18) + hours(12)));
        PlayerData::Destroy();
        PlayerData::Create();
    }
    ~LegalWizardTest() override { PlayerData::Destroy(); }

    static PlayerData& Profile() { return *PlayerData::instance(); }
    // The profile as the save file holds it.
    static PlayerData Saved() {
        // Reads into a separate object that shares only the file's path, so the live profile is
        // not touched and a value that was set but never saved shows up as a difference.
        PlayerData saved;
        saved.saveFile = Profile().saveFile;
        saved.Read();
        return saved;
    }

    template <class T>
    static T& Widget(const char* name, engine::SceneObject& parent) {
        return engine::SceneObject::Create(name, &parent.GetTransform()).AddComponent<T>();
    }

    // A terms screen laid out as in the game, created inactive so its fields are set before
    // it wakes, then shown the way the wizard shows it.
    TermsScreen& MakeTerms(std::int32_t minimumAge = 13, std::int32_t earliest = 1900, std::int32_t version = 1) {
        engine::SceneObject& object = engine::SceneObject::Create("Terms");
        // The fields have to be filled in while the object is inactive; SetActive(true) at the end
        // lets the component wake with its buttons, labels and limits in place.
        object.SetActive(false);
        TermsScreen& terms = object.AddComponent<TermsScreen>();
        terms._minimumAgeForAds = minimumAge;
        terms._earliestPossibleYear = earliest;
        terms._termsVersion = version;
        terms._acceptButton = &Widget<TweenButton>("Accept", object);
        terms._previousYearButton = &Widget<engine::Button>("PreviousYear", object);
        terms._nextYearButton = &Widget<engine::Button>("NextYear", object);
        terms._previousYearLabel = &Widget<engine::Text>("PreviousLabel", object);
        terms._nextYearLabel = &Widget<engine::Text>("NextLabel", object);
        terms._currentYearLabel = &Widget<engine::Text>("CurrentYear", object);
        // A recognisable text put there beforehand, so the tests can tell that the screen leaves
        // the label alone until a year is picked.
        terms._currentYearLabel->SetText(kNoYear);
        object.SetActive(true);
        return terms;
    }

    AdvertisementConsentScreen& MakeConsent(bool authorised) {
        engine::SceneObject& object = engine::SceneObject::Create("Consent");
        object.SetActive(false);
        AdvertisementConsentScreen& consent = object.AddComponent<AdvertisementConsentScreen>();
        consent._allow = &Widget<TweenButton>("Allow", object);
        consent._deny = &Widget<engine::Button>("Deny", object);
        // The scripted plugin has to be in place before the screen is activated and run, so that
        // the permission comes from the test and not from the platform.
        consent.SetTrackingPlugin(std::make_unique<ScriptedTracking>(authorised));
        object.SetActive(true);
        return consent;
    }
};

TEST_F(LegalWizardTest, ThePickerStartsAtTheMinimumAgeWithNothingSelected) {
    TermsScreen& terms = MakeTerms(13);
    engine::TaskHandle<void> run = engine::Start(terms.Run());
    EXPECT_FALSE(run.IsDone());
    // 2026 - 13 = 2013 is the latest year offered on the previous button, and the next button
    // carries the year after it.
    EXPECT_EQ(terms._previousYearLabel->GetText(), "2013");
    EXPECT_EQ(terms._nextYearLabel->GetText(), "2014");
    EXPECT_EQ(terms._currentYearLabel->GetText(), kNoYear) << "the label's own text while nothing is picked";
    EXPECT_FALSE(terms._selectedYear.has_value());
    EXPECT_FALSE(terms._acceptButton->Interactable());
    EXPECT_TRUE(terms._previousYearButton->Interactable());
    EXPECT_TRUE(terms._nextYearButton->Interactable());

    // With nothing selected, the tap takes the 2013 shown on the button instead of stepping down
    // from it; the labels then move to the neighbours, 2012 and 2014.
    terms._previousYearButton->OnClick().Invoke();
    EXPECT_EQ(terms._selectedYear, 2013) << "the first tap picks the year on the button";
    EXPECT_EQ(terms._currentYearLabel->GetText(), "2013");
    EXPECT_EQ(terms._previousYearLabel->GetText(), "2012");
    EXPECT_EQ(terms._nextYearLabel->GetText(), "2014");
    EXPECT_TRUE(terms._acceptButton->Interactable());
}

// Stepping up stops a year short of this one; stepping down stops on the earliest year, which
// itself can still be picked.
TEST_F(LegalWizardTest, TheYearsOnOfferEndBeforeThisYearAndAtTheEarliestYear) {
    TermsScreen& terms = MakeTerms(13, 2010);
    engine::TaskHandle<void> run = engine::Start(terms.Run());
    // The first tap picks 2014 and each further one adds a year, so 2025 is reached after 12 taps.
    // The cap of 30 keeps the loop finite if the button never turns off.
    for (int taps = 0; taps < 30 && terms._nextYearButton->Interactable(); ++taps) {
        terms._nextYearButton->OnClick().Invoke();
    }
    EXPECT_EQ(terms._selectedYear, 2025);
    EXPECT_EQ(terms._nextYearLabel->GetText(), "2026");
    EXPECT_FALSE(terms._nextYearButton->Interactable()) << "the current year is never selectable";

    struct Case {
        std::int32_t selected;
        bool previousOn;
    };
    // The previous button depends on the year it would lead to: from 2011 that is 2010, still
    // allowed, while from 2010 it would be 2009, below the earliest year.
    for (const Case& c : {Case{2012, true}, Case{2011, true}, Case{2010, false}}) {
        terms.ChangeSelectedYearTo(c.selected);
        EXPECT_EQ(terms._previousYearButton->Interactable(), c.previousOn) << c.selected;
    }
    // The button was off at 2025, so this also shows that moving back down turns it on again.
    EXPECT_TRUE(terms._nextYearButton->Interactable());
}

TEST_F(LegalWizardTest, TheTermsAreShownUntilTheirVersionIsAccepted) {
    struct Case {
        std::int32_t accepted;
        bool shown;
    };
    // The screen compares by order, not equality: with version 2 on offer, an accepted 3 passes as
    // well as 2, while 1 and 0 (nothing accepted) do not. When nothing has to be shown, Run is
    // done as soon as it is started.
    for (const Case& c : {Case{2, false}, Case{3, false}, Case{1, true}, Case{0, true}}) {
        Profile().SetAcceptedTermsVersion(c.accepted);
        TermsScreen& terms = MakeTerms(13, 1900, 2);
        engine::TaskHandle<void> run = engine::Start(terms.Run());
        EXPECT_EQ(!run.IsDone(), c.shown) << "accepted " << c.accepted << " of version 2";
        EXPECT_EQ(terms._currentYearLabel->GetText(), kNoYear);
        engine::Destroy(terms.GetSceneObject());
        // Gives the engine a frame after the destroy, before the next case builds its own screen.
        Step();
    }
}

TEST_F(LegalWizardTest, AcceptingSavesTheVersionAndThePickedYear) {
    TermsScreen& terms = MakeTerms(13, 1900, 4);
    engine::TaskHandle<void> run = engine::Start(terms.Run());
    // Called directly, so the check for a picked year is tested in the handler itself and not
    // through the button's interactable state.
    terms.OnTermsAccepted();
    EXPECT_FALSE(run.IsDone()) << "no accepting without a year";

    terms.ChangeSelectedYearTo(1994);
    terms._acceptButton->OnClick().Invoke();
    // The rest of Run completes inside the click, without a frame step, so the save file can be
    // read right away.
    ASSERT_TRUE(run.IsDone());
    EXPECT_FALSE(run.IsFaulted());
    const PlayerData saved = Saved();
    EXPECT_EQ(saved.AcceptedTermsVersion(), 4);
    EXPECT_EQ(saved.UserBirthYear(), 1994);
    EXPECT_EQ(Profile().UserBirthYear(), 1994);
}

// Without the tracking permission the answer is Deny and nothing is asked, whatever was on
// record; with it, only a missing answer is asked for.
TEST_F(LegalWizardTest, ConsentIsAskedOnlyWithTrackingAndNoAnswer) {
    struct Case {
        bool authorised;
        Preference before;
        bool asked;
        Preference after;
    };
    for (const Case& c : {Case{false, Preference::Allow, false, Preference::Deny},
                          Case{false, Preference::Unknown, false, Preference::Deny},
                          Case{true, Preference::Allow, false, Preference::Allow},
                          Case{true, Preference::Deny, false, Preference::Deny},
                          Case{true, Preference::Unknown, true, Preference::Allow}}) {
        Profile().SetAdTargeting(c.before);
        // The earlier answer goes to disk first, so the file check below proves a write: in the
        // first case the file holds Allow until the screen replaces it with Deny.
        ASSERT_TRUE(Profile().TrySave());
        AdvertisementConsentScreen& consent = MakeConsent(c.authorised);
        engine::TaskHandle<void> run = engine::Start(consent.Run());
        const std::string what =
            "authorised " + std::to_string(c.authorised) + ", before " + std::to_string(static_cast<int>(c.before));
        EXPECT_EQ(!run.IsDone(), c.asked) << what;
        // Only the unanswered case with permission waits for a click; in the others Run has to
        // finish by itself, and a click would hide that it did not.
        if (c.asked) {
            consent._allow->OnClick().Invoke();
            ASSERT_TRUE(run.IsDone()) << what;
        }
        EXPECT_EQ(Profile().AdTargeting(), c.after) << what;
        EXPECT_EQ(Saved().AdTargeting(), c.after) << what;
        engine::Destroy(consent.GetSceneObject());
        Step();
    }
}

TEST_F(LegalWizardTest, DenyingIsSavedAsDeny) {
    AdvertisementConsentScreen& consent = MakeConsent(true);
    engine::TaskHandle<void> run = engine::Start(consent.Run());
    consent._deny->OnClick().Invoke();
    ASSERT_TRUE(run.IsDone());
    // Read from the file, since the profile in memory alone would not show that the answer was
    // saved.
    EXPECT_EQ(Saved().AdTargeting(), Preference::Deny);
}

// Its task stays pending until the test settles `done` with a result or an exception, which puts
// the moment and the outcome of the step in the test's hands.
class ScriptedStep : public WizardController::Step {
public:
    engine::Task<void> Run() override { return done.GetTask(); }
    engine::TaskCompletionSource<void> done;
};

class LegalWizardSceneTest : public LegalWizardTest {
protected:
    LegalWizardSceneTest() {
        AddAddressable("Next", "scenes/Next", {{"type", "Scene"}, {"objects", {{{"name", "Arrived"}}}}});
        engine::SceneObject& object = engine::SceneObject::Create("LegalWizard");
        // LegalWizard starts its routine in OnEnable and copies `_nextScene` into it there, so the
        // steps, the error object and the scene's address must all be set before the object
        // becomes active.
        object.SetActive(false);
        WizardController& wizard = object.AddComponent<WizardController>();
        step = &Widget<ScriptedStep>("Step", object);
        wizard._steps.emplace_back(step);
        wizard._error = &engine::SceneObject::Create("Error", &object.GetTransform());
        error = wizard._error.Get();
        object.AddComponent<LegalWizard>()._nextScene = "Next";
        object.SetActive(true);
    }

    static bool NextLoaded() { return engine::SceneManager::GetSceneByName("Next") != nullptr; }

    ScriptedStep* step = nullptr;
    engine::SceneObject* error = nullptr;
};

TEST_F(LegalWizardSceneTest, TheNextSceneLoadsOnceTheStepsAreDone) {
    Step(3);
    EXPECT_FALSE(NextLoaded()) << "not while a step is pending";
    step->done.TrySetResult();
    // StepUntil returns the number of frames it took, so a result below the limit of 10 means the
    // scene did arrive.
    EXPECT_LT(StepUntil(NextLoaded, 10), 10);
    EXPECT_EQ(engine::SceneManager::FindFirstObjectOfType<LegalWizard>(), nullptr) << "the wizard's scene is replaced";
}

TEST_F(LegalWizardSceneTest, AFailedStepShowsTheErrorAndLoadsNothing) {
    step->done.TrySetException(std::make_exception_ptr(std::runtime_error("no terms to show")));
    // The same 10 frames the successful load is allowed above, so a load started by mistake would
    // have had time to show.
    Step(10);
    EXPECT_FALSE(NextLoaded());
    EXPECT_TRUE(error->ActiveSelf());
}

}  // namespace
}  // namespace game
