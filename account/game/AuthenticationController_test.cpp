/*
 * Runs the authentication controller against a test server whose faults can be switched per route,
 * and checks what each login, sign-up and sign-out leaves behind: session, kept token, saved login
 * type and log lines. One fixture leaves the controller unstarted so that a test can prepare its
 * surroundings; the one derived from it starts it at once. Timed refreshes are reached by
 * advancing the engine's clock instead of waiting. The plain tests at the end cover masking and
 * address rules without a server.
 */
#include "account/game/AuthenticationController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/game/AuthenticationTest.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "game/flow/PlayerData.h"

namespace game {
namespace {

using testing::AuthenticationTest;

// Leaves starting the controller to the test, so settings can be changed before the first request.
// PlayerData exists for the whole test because logins and sign-outs work on it.
class ControllerStartTest : public AuthenticationTest {
protected:
    ControllerStartTest() { PlayerData::Create(); }
    ~ControllerStartTest() override { PlayerData::Destroy(); }

    int SessionRequests() {
        // Counts session requests the server has received so far; tests compare two counts, since
        // start-up and logins add their own.
        return static_cast<int>(_server.Services().Requests().EntriesFor("POST", "/v1/users/sessions").size());
    }
};

// Started on a plain first install: no kept token, so no session yet.
class AuthenticationControllerTest : public ControllerStartTest {
protected:
    AuthenticationControllerTest() { InitController(); }

    // An account with an e-mail identity, signed out of again, so that the controller starts
    // from a plain anonymous session.
    void Register(const std::string& email, const std::string& password) {
        // The new account is still signed in when this returns; a test that needs to be signed out
        // calls SignOut itself. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(Await(Controller().AnonymousLogin()));
        Await(Controller().CreateAccount(email, password));
    }
    std::string FailureOf(engine::Task<void> task) {
        auto handle = Run(std::move(task));
        try {
            // Result rethrows what the task failed with, so its message can be compared as text;
            // "no failure" stands for a task that completed.
            handle.Result();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no failure";
    }
};

TEST_F(ControllerStartTest, AnUnreachableServiceAtStartLeavesTheControllerReadyWithoutASession) {
    // Set before the controller starts, so that already its first session request fails.
    engine::Settings::Set("account.base_url", "http://127.0.0.1:1");
    engine::LogCapture log;
    InitController();
    EXPECT_TRUE(Controller().IsReady());
    EXPECT_FALSE(Controller().HasSession());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[AuthenticationController]"), 1);

    // The second argument moves real time, which the refresh timer reads. 2600 s stays below the
    // 2700 s limit, and the 100 s added later reach it.
    engine::Time::Advance(0.0, 2600.0);
    Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[AuthenticationController]"), 1) << "no refresh before 2700 s";
    engine::Time::Advance(0.0, 100.0);
    Step(3);
    // The second error comes from the refresh, which shows that the timer runs even though the
    // start-up session failed.
    EXPECT_TRUE(testsupport::StepUntil(GetEngine(), [&log] { return log.Count(engine::LogLevel::Error, "[AuthenticationController]") == 2; }));
}

TEST_F(ControllerStartTest, TheStartUpSessionAndEachRefreshPublishANewObject) {
    InitController();
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    UserSessionPtr started = Controller().Session();
    int changes = 0;
    Controller().OnSessionChanged().Add([&changes](const UserSessionPtr&) { ++changes; });
    // Taken after the start-up and the login, so the later comparison counts the refresh alone.
    int before = SessionRequests();

    engine::Time::Advance(0.0, 2699.0);
    Step(3);
    EXPECT_EQ(SessionRequests(), before);
    // 2699 s and 2 s make 2701 s, just past the limit, so exactly one refresh is due.
    engine::Time::Advance(0.0, 2.0);
    ASSERT_TRUE(testsupport::StepUntil(GetEngine(), [this, started] { return Controller().Session() != started; }));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(SessionRequests(), before + 1);
    // A refresh replaces the session object but stays with the same user.
    EXPECT_EQ(Controller().Session()->UserId(), started->UserId());
}

TEST_F(AuthenticationControllerTest, AWrongPasswordChangesNothingAndFailsWithTheServicesMessage) {
    Register("wrong.pass@example.org", "secret-one");
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    UserSessionPtr before = Controller().Session();
    std::optional<std::string> token = Controller().AuthToken();
    int loginType = engine::Preferences::GetInt(AuthenticationController::LOGIN_TYPE_KEY, -1);

    // The expected text is the service's message, a colon and its description, as AsFormError
    // joins them.
    EXPECT_EQ(FailureOf(Controller().Login("wrong.pass@example.org", "not-the-one")),
              "INVALID_CREDENTIALS: The credentials were not accepted");
    // Compares the session pointers, so a new session for the same user would fail here as well.
    EXPECT_EQ(Controller().Session(), before);
    EXPECT_EQ(Controller().AuthToken(), token);
    EXPECT_EQ(engine::Preferences::GetInt(AuthenticationController::LOGIN_TYPE_KEY, -1), loginType);
}

TEST_F(AuthenticationControllerTest, AnAddressRegisteredInCapitalsSignsInAndCannotBeTakenAgain) {
    Register("Mixed.Case@Example.org", "secret-two");
    EXPECT_TRUE(Await(Controller().IsUserRegistered()));
    // The stored address is in lower case and has 22 characters: 22 * 0.25 cuts to 5 and 22 * 0.75
    // to 16, so twelve stars replace positions 5 to 16.
    EXPECT_EQ(Await(Controller().SensitiveUserCredential()), "mixed************e.org");

    Controller().SignOut(nullptr);
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    // The address differs from the registered one only in its capitals, so this refusal shows that
    // both were normalized to the same text.
    std::string taken = FailureOf(Controller().CreateAccount("mixed.case@example.org", "secret-three"));
    EXPECT_NE(taken.find("registered"), std::string::npos) << taken;

    Await(Controller().Login("  MIXED.case@example.ORG ", "secret-two"));
    EXPECT_EQ(AuthenticationController::UserLoginType(), account::Ostrel::LoginType::Email);
    EXPECT_EQ(engine::Preferences::GetInt(AuthenticationController::LOGIN_TYPE_KEY, -1), 1);
    // The sign-out dropped the cached answer, so this one is asked of the service for the account
    // just signed in.
    EXPECT_TRUE(Await(Controller().IsUserRegistered()));
}

TEST_F(AuthenticationControllerTest, ASignInWhoseProfileSyncFailsKeepsTheEarlierAccount) {
    Register("sync.fails@example.org", "secret-four");
    Controller().SignOut(nullptr);
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    std::string earlierUser = Controller().Session()->UserId();

    // Gives the profile reload left running by SignOut some frames to end before profile reads
    // begin to fail.
    Step(5);
    server::FaultSwitch down = server::FaultSwitch::Answer(500);
    // Without a count the fault stays on until ClearAll, so repeated reads of the profile fail
    // too.
    down.times.reset();
    Faults().Set("GET /v1/profiles", down);
    std::string failure = FailureOf(Controller().Login("sync.fails@example.org", "secret-four"));
    Faults().ClearAll();
    EXPECT_NE(failure, "no failure");
    ASSERT_TRUE(Controller().HasSession());
    // The session comes from the fallback that Login publishes after a failed sync, so it belongs
    // to the earlier anonymous user and not to the account that was tried.
    EXPECT_EQ(Controller().Session()->UserId(), earlierUser);
    EXPECT_EQ(AuthenticationController::UserLoginType(), account::Ostrel::LoginType::Anonymous);

    // The kept token is still the earlier account's: a new start reaches it again.
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    EXPECT_EQ(Controller().Session()->UserId(), earlierUser);
}

TEST_F(AuthenticationControllerTest, SignOutFinishesOnceEvenWhenTheProfileCannotBeReadAgain) {
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    std::vector<std::string> seen;
    Controller().OnSessionChanged().Add(
        [&seen](const UserSessionPtr& session) { seen.push_back(session ? "session" : "none"); });
    int signedOut = 0;
    int finished = 0;
    Controller().OnSignOut().Add([&signedOut] { ++signedOut; });

    Faults().Set("GET /v1/profiles", server::FaultSwitch::Answer(503));
    Controller().SignOut([&finished] { ++finished; });
    // Checked without a step in between: the null session reaches listeners inside SignOut itself.
    EXPECT_EQ(seen, std::vector<std::string>{"none"});
    EXPECT_FALSE(Controller().AuthToken().has_value());
    // No one signs in during these frames, so the profile reload has no session to go on with and
    // the callback must stay uncalled.
    Step(5);
    EXPECT_EQ(finished, 0) << "waits for the next session";

    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    ASSERT_TRUE(testsupport::StepUntil(GetEngine(), [&finished] { return finished > 0; }));
    // More frames after the first call would reveal a second one, which waiting for "greater than
    // 0" alone would miss.
    Step(5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(signedOut, 1);
    EXPECT_TRUE(PlayerData::instance()->Fulfilled);
}

TEST_F(AuthenticationControllerTest, SignOutDuringAPendingSignInStillFinishes) {
    Register("pending@example.org", "secret-five");
    Controller().SignOut(nullptr);
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    server::FaultSwitch slow;
    slow.fault = server::Fault::Hold;
    slow.times = 1;
    // The held answer keeps Login suspended while SignOut runs, which puts the sign-out in the
    // middle of the sign-in.
    slow.hold = std::chrono::milliseconds(500);
    Faults().Set("POST /v1/auth/sessions", slow);

    auto login = engine::Start(Controller().Login("pending@example.org", "secret-five"));
    int finished = 0;
    Controller().SignOut([&finished] { ++finished; });
    ASSERT_TRUE(testsupport::StepUntil(GetEngine(), [&login] { return login.IsDone(); }));
    ASSERT_TRUE(testsupport::StepUntil(GetEngine(), [&finished] { return finished > 0; }));
    EXPECT_EQ(finished, 1);
    // The test makes no anonymous login after the sign-out, so this session was published by the
    // pending Login, and it is also what lets the sign-out finish.
    EXPECT_TRUE(Controller().HasSession());
}

TEST_F(AuthenticationControllerTest, AGamesSignInAnswersTrueAndStoresItsLoginTypeOnlyWhenItSucceeded) {
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    UserSessionPtr before = Controller().Session();
    // The games app is not switched on yet, so the sign-in is refused and the type, its saved
    // value and the session object must stay the same.
    EXPECT_FALSE(Await(Controller().LoginWithGamesAccount("SettingsScreen")));
    EXPECT_EQ(AuthenticationController::UserLoginType(), account::Ostrel::LoginType::Anonymous);
    EXPECT_EQ(engine::Preferences::GetInt(AuthenticationController::LOGIN_TYPE_KEY, -1), 0);
    EXPECT_EQ(Controller().Session(), before);

    sdk::BackendPlatformSdk::Options().hasGamesApp = true;
    EXPECT_TRUE(Await(Controller().LoginWithGamesAccount("SettingsScreen")));
    EXPECT_EQ(AuthenticationController::UserLoginType(), account::Ostrel::LoginType::Games);
    // 2 is the saved number of the games type, as 0 is for anonymous and 1 for e-mail.
    EXPECT_EQ(engine::Preferences::GetInt(AuthenticationController::LOGIN_TYPE_KEY, -1), 2);
    ASSERT_TRUE(Controller().HasSession());
    EXPECT_NE(Controller().Session(), before);
    EXPECT_EQ(Controller().Session()->UserId(), before->UserId()) << "the kept account, now with its games sign-in";
}

TEST_F(AuthenticationControllerTest, ASignUpWhoseProfileSyncFailsStillCompletesAndLogsIt) {
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    UserSessionPtr before = Controller().Session();
    server::FaultSwitch down = server::FaultSwitch::Answer(500);
    down.times.reset();
    Faults().Set("GET /v1/profiles", down);
    engine::LogCapture log;
    // The sign-up itself succeeds on the server; only the profile read after it fails, and that
    // must not reach the caller.
    EXPECT_EQ(FailureOf(Controller().CreateAccount("sync.later@example.org", "secret-eight")), "no failure");
    Faults().ClearAll();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "The profile did not sync after the sign-up"), 1);
    ASSERT_TRUE(Controller().HasSession());
    // CreateAccount publishes its session before the sync, so the new one is in place despite the
    // failure.
    EXPECT_NE(Controller().Session(), before);
    EXPECT_TRUE(Await(Controller().IsUserRegistered()));
}

TEST_F(AuthenticationControllerTest, NoTokenOrPasswordReachesTheLogInAnyFlow) {
    engine::LogCapture log;
    std::vector<std::string> secrets{"secret-seven", "wrong-secret"};
    // Called after the flows that can change the session or token, since each may bring new
    // secrets that must stay out of the log.
    auto remember = [this, &secrets] {
        if (Controller().HasSession()) {
            secrets.push_back(Controller().Session()->UserToken());
        }
        // An empty token has to be left out: find("") matches at position 0 of any line, so the
        // final check would fail on every entry.
        if (Controller().AuthToken() && !Controller().AuthToken()->empty()) {
            secrets.push_back(*Controller().AuthToken());
        }
    };
    const std::string email = "quiet@example.org";
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    remember();
    Await(Controller().CreateAccount(email, "secret-seven"));
    remember();
    // The results of the failing calls are dropped on purpose; only what they write to the log
    // matters here.
    FailureOf(Controller().CreateAccount(email, "secret-seven"));
    FailureOf(Controller().Login(email, "wrong-secret"));
    server::FaultSwitch down = server::FaultSwitch::Answer(500);
    down.times.reset();
    Faults().Set("GET /v1/profiles", down);
    FailureOf(Controller().Login(email, "secret-seven"));
    remember();
    Faults().ClearAll();
    Await(Controller().Login(email, "secret-seven"));
    remember();
    Await(Controller().LoginWithGamesAccount("SettingsScreen"));
    // With session requests refused and the clock moved by 2700 s, the timed refresh fails and
    // logs, which covers a path no direct call reaches.
    Faults().Set("POST /v1/users/sessions", server::FaultSwitch::Answer(401));
    engine::Time::Advance(0.0, 2700.0);
    Step(30);
    Faults().Set("POST /v1/profiles", down);
    PlayerData::instance()->SaveToServer();
    Controller().SignOut(nullptr);
    Faults().ClearAll();
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    remember();
    // Gives tasks nobody awaits, such as the save and the end of the sign-out, time to write their
    // lines before the log is searched.
    Step(30);

    // Guards against a search with too few secrets: the two passwords plus at least one session
    // token from each of the five remember calls make seven.
    ASSERT_GT(secrets.size(), 6u);
    for (const engine::LogEntry& entry : log.Entries()) {
        for (const std::string& secret : secrets) {
            EXPECT_EQ(entry.Line().find(secret), std::string::npos) << entry.Line();
        }
    }
}

TEST(ConcealIdentityTest, MasksTheMiddleQuarterToThreeQuarters) {
    struct Case {
        std::string credential;
        std::string concealed;
    };
    for (const Case& c :
         std::vector<Case>{{"", ""}, {"a", "*"}, {"ab", "**"}, {"abcd", "a***"}, {"abcdefghij", "ab******ij"}}) {
        std::string credential = c.credential;
        EXPECT_EQ(AuthenticationController::ConcealIdentity(credential), c.concealed) << c.credential;
        // The string is already masked here. SensitiveUserCredential masks its cached identity in
        // place on each call, so a second pass must change nothing.
        EXPECT_EQ(AuthenticationController::ConcealIdentity(credential), c.concealed) << "masking again";
    }
}

TEST(EmailPatternTest, TellsAddressesApart) {
    // The part after the last dot needs two letters or more, which "c" misses and "co" in the next
    // check meets.
    EXPECT_FALSE(AuthenticationController::IsEmail("a@b.c"));
    EXPECT_TRUE(AuthenticationController::IsEmail("a@b.co"));
    EXPECT_TRUE(AuthenticationController::IsEmail("first+last_x@b.co"));
    EXPECT_FALSE(AuthenticationController::IsEmail("no-at.example.org"));
    EXPECT_EQ(AuthenticationController::NormalizeEmail("  Some@Example.ORG "), "some@example.org");
}

}  // namespace
}  // namespace game
