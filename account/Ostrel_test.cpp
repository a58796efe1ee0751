/*
 * Runs the sign-up, sign-in, token reissue and sign-out flows of Ostrel against the test account
 * server and a Java bridge that records its calls. Each test drives a flow to its end with
 * Run(...).Result(), then compares three things: the requests the server logged, the identity
 * calls the bridge logged, and the token left in the store. Both logs keep growing, so a test
 * clears them before the step it wants to look at alone. Failures surface as exceptions from
 * Result() or, for SignIn, as false in the intent's callback.
 */
#include "account/Ostrel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>  // stat: the token file's mode

#include <memory>
#include <string>
#include <vector>

#include "account/AccountServerTest.h"
#include "account/KeyManager.h"
#include "account/OstrelClientException.h"
#include "account/identity/AccountGamesManager.h"
#include "account/identity/OstrelGamesIdentityProviderImpl.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneObject.h"
#include "sdk/platform/BackendPlatformSdk.h"
#include "server/FaultSwitches.h"

namespace account {
namespace {

using testing::AccountServerTest;

// Installs the platform SDK and puts a games identity provider and its manager on one scene
// object. MakeOstrel is not handed that object, so a test has no need to keep it.
class OstrelTest : public AccountServerTest {
protected:
    OstrelTest() {
        sdk::BackendPlatformSdk::Install();
        engine::SceneObject& object = engine::SceneObject::Create("AccountGames");
        auto& provider = object.AddComponent<OstrelGamesIdentityProviderImpl>();
        // The manager takes a reference to the provider, so the provider has to be added first.
        object.AddComponent<AccountGamesManager>(engine::Ref<engine::Component>(&provider));
    }
    ~OstrelTest() override { sdk::BackendPlatformSdk::Uninstall(); }

    // Builds a new client on each call, with the base address read from the settings at that
    // moment.
    std::unique_ptr<Ostrel> MakeOstrel(bool automaticGames = false) {
        return std::make_unique<Ostrel>(KeyManager::GetApplicationId(KeyManager::ApplicationIds::ApplicationKey),
                                        KeyManager::GetApplicationId(KeyManager::ApplicationIds::ApplicationSecret),
                                        automaticGames, engine::Settings::GetString("account.base_url"));
    }
    // The games identity calls, by method name, oldest first.
    static std::vector<std::string> GamesCalls() {
        std::vector<std::string> names;
        for (const engine::JavaCall& call : engine::NativeBridge::JavaCalls()) {
            // Calls to other Java classes are dropped, so the expected lists hold identity calls
            // alone.
            if (call.className == sdk::BackendPlatformSdk::IdentityClassName) {
                names.push_back(call.methodName);
            }
        }
        return names;
    }
    // Reads the token now in the store; false asks for no reissue, and an empty store reads as
    // empty text.
    std::string Kept(Ostrel& ostrel) { return Run(ostrel.GetAuthToken(false)).Result(); }
    // Gives each request as method and path, such as "POST /v1/users/sessions", in the order of
    // the log; bodies are left out.
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const server::LoggedRequest& request : Requests()) {
            paths.push_back(request.method + " " + request.path);
        }
        return paths;
    }
};

TEST_F(OstrelTest, AnAnonymousSignUpSendsThreeRequestsAndKeepsTheAuthTokenOwnerOnly) {
    std::unique_ptr<Ostrel> ostrel = MakeOstrel();
    std::string seenToken;
    ostrel->OstrelUserInfoUpdatedMessage = [&seenToken](const std::string& userToken, const std::string&) {
        seenToken = userToken;
    };
    // Empty text means there is no token to reuse, so the whole chain runs: sign-up, auth session,
    // user session.
    OstrelCreateUserSessionResponse session = Run(ostrel->AnonymousAuthenticate("")).Result();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /v1/identity/anonymous/sign-up", "POST /v1/auth/sessions",
                                                 "POST /v1/users/sessions"}));
    EXPECT_FALSE(session.userToken.empty());
    EXPECT_EQ(seenToken, session.userToken);
    EXPECT_EQ(ostrel->GetDeviceInfoManager().GetCountry(), _server.Settings().countryByIp);

    std::string kept = Kept(*ostrel);
    EXPECT_FALSE(kept.empty());
    // Index 2 is the user session request, the last of the three. Its body must carry the very
    // token that was stored, which ties the store to the chain.
    EXPECT_NE(Requests()[2].body.find("\"authToken\":\"" + kept + "\""), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(sdk::BackendPlatformSdk::AuthSessionFile().c_str(), &info), 0);
    // The mask 0777 removes the file type bits and leaves the permissions; 0600 is read and write
    // for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ClearRequests();
    // With a token at hand the first two requests fall away: only the user session is asked for,
    // and the stored token stays the same.
    Run(ostrel->AnonymousAuthenticate(kept)).Result();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /v1/users/sessions"}));
    EXPECT_EQ(Kept(*ostrel), kept);
}

TEST_F(OstrelTest, ARefusedUserSessionEmptiesTheStore) {
    std::unique_ptr<Ostrel> ostrel = MakeOstrel();
    // With nothing stored the request is still sent, carrying an empty authToken, and the server's
    // refusal comes back as the exception.
    EXPECT_THROW(Run(ostrel->CreateUserSessionAsync("")).Result(), OstrelClientUnauthorizedException);
    EXPECT_NE(Requests().back().body.find(R"({"authToken":"",)"), std::string::npos);

    // A token the server does not know. After the refusal the store must read empty, so that the
    // same token is not offered again.
    ostrel->StoreAuthToken("revoked-token");
    EXPECT_THROW(Run(ostrel->CreateUserSessionAsync("")).Result(), OstrelClientUnauthorizedException);
    EXPECT_EQ(Kept(*ostrel), "");
}

TEST_F(OstrelTest, AReissueKeepsTheNewTokenForgetsARefusedOneAndKeepsTheOldOneOnOtherFailures) {
    std::unique_ptr<Ostrel> ostrel = MakeOstrel();
    // There is nothing to reissue, so the answer is empty and no request goes out.
    EXPECT_EQ(Run(ostrel->GetAuthToken(true)).Result(), "");
    EXPECT_TRUE(Requests().empty());

    Run(ostrel->AnonymousAuthenticate("")).Result();
    std::string old = Kept(*ostrel);
    // The fault is set for one request: the next reissue fails with a server error, and the one
    // after it goes through.
    _server.Services().Faults().Set("POST /v1/auth/sessions/ztqm/token",
                                    server::FaultSwitch{server::Fault::EmptyServerError, 1});
    // A server error says nothing about the token itself, so the old one is answered and kept.
    EXPECT_EQ(Run(ostrel->GetAuthToken(true)).Result(), old);

    std::string reissued = Run(ostrel->GetAuthToken(true)).Result();
    EXPECT_FALSE(reissued.empty());
    EXPECT_NE(reissued, old);
    EXPECT_EQ(Kept(*ostrel), reissued);

    // A refusal, unlike the server error above, means that the token is no good: the answer is
    // empty and the store is cleared.
    ostrel->StoreAuthToken("revoked-token");
    EXPECT_EQ(Run(ostrel->GetAuthToken(true)).Result(), "");
    EXPECT_EQ(Kept(*ostrel), "");
}

TEST_F(OstrelTest, AGamesSignInWithAKeptTokenTriesOnlyTheSilentSignIn) {
    std::unique_ptr<Ostrel> ostrel = MakeOstrel();
    ostrel->StoreAuthToken("kept");
    // Cleared after the token is stored, so the list below starts with the sign-in.
    engine::NativeBridge::ClearCallLogs();
    std::vector<bool> results;
    Run(ostrel->SignIn(SignInIntent([&results](bool ok) { results.push_back(ok); }, OstrelLoginType::Games, "menu")))
        .Result();
    // No games app is present yet, so the sign-in stops after asking for one and reports false.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(GamesCalls(), (std::vector<std::string>{"getAuthSession", "hasGooglePlayGames"}));
    // The login type is recorded even though the sign-in failed.
    EXPECT_EQ(ostrel->LoginTypeUsed(), OstrelLoginType::Games);

    // With the games app present the same flow goes one call further, to silentSignIn, and
    // succeeds.
    sdk::BackendPlatformSdk::Options().hasGamesApp = true;
    std::vector<std::string> origins;
    ostrel->OstrelGamesSignInMessage = [&origins](Ostrel::MethodType, const std::string& origin) {
        origins.push_back(origin);
    };
    engine::NativeBridge::ClearCallLogs();
    Run(ostrel->SignIn(SignInIntent([&results](bool ok) { results.push_back(ok); }, OstrelLoginType::Games, "shop")))
        .Result();
    // The vector gathers both outcomes: false from the first sign-in, true from the second.
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(GamesCalls(), (std::vector<std::string>{"getAuthSession", "hasGooglePlayGames", "silentSignIn"}));
    // The handler was set after the "menu" attempt, so it sees only "shop", the origin of the
    // second intent.
    EXPECT_EQ(origins, std::vector<std::string>{"shop"});

    engine::NativeBridge::ClearCallLogs();
    ostrel->SignOut();
    // After a games sign-in, signing out leaves the games account first and then overwrites the
    // stored session.
    EXPECT_EQ(GamesCalls(), (std::vector<std::string>{"signOut", "setAuthSession"}));
    EXPECT_EQ(Kept(*ostrel), "");
}

TEST_F(OstrelTest, WithoutAGamesSignInTheGamesAccountIsLeftAlone) {
    std::unique_ptr<Ostrel> ostrel = MakeOstrel();
    engine::NativeBridge::ClearCallLogs();
    // Starts as true, so the false expected below can only have come from the callback.
    bool result = true;
    Run(ostrel->SignIn(SignInIntent([&result](bool ok) { result = ok; }, OstrelLoginType::Games, "menu"))).Result();
    EXPECT_FALSE(result);
    // With no token kept, a games sign-in ends after reading the store; it does not even ask
    // whether the games app is there.
    EXPECT_EQ(GamesCalls(), std::vector<std::string>{"getAuthSession"});

    ostrel->StoreAuthToken("kept");
    engine::NativeBridge::ClearCallLogs();
    // For the email type a kept token is enough to succeed, and the games account is not touched.
    Run(ostrel->SignIn(SignInIntent([&result](bool ok) { result = ok; }, OstrelLoginType::Email, "menu"))).Result();
    EXPECT_TRUE(result);
    EXPECT_EQ(GamesCalls(), std::vector<std::string>{"getAuthSession"});

    engine::NativeBridge::ClearCallLogs();
    ostrel->SignOut();
    // No games sign-in has succeeded here, so signing out only overwrites the stored session.
    EXPECT_EQ(GamesCalls(), std::vector<std::string>{"setAuthSession"});
}

TEST_F(OstrelTest, TheIdentitiesAnswerTheEmailKeyAndFlowsNeverLogPasswordsOrTokens) {
    // Capturing starts before the client is made, so its log lines are covered from the beginning.
    engine::LogCapture log;
    std::unique_ptr<Ostrel> ostrel = MakeOstrel();
    OstrelCreateUserSessionResponse session = Run(ostrel->AnonymousAuthenticate("")).Result();
    // An anonymous user has no email identity, and the answer is then empty text, not an error.
    EXPECT_EQ(Run(ostrel->GetUserIdentitiesAsync()).Result(), "");

    const std::string password = "Secret-Passw0rd-91";
    // The userToken names the user who gets the credential, so the next look at the identities
    // finds the address.
    Run(ostrel->AddNewEmailCredential("rui@example.org", password, session.userToken)).Result();
    EXPECT_EQ(Run(ostrel->GetUserIdentitiesAsync()).Result(), "rui@example.org");

    Run(ostrel->EmailSignUp("lia@example.org", password)).Result();
    // Taken now: the failure is logged once, by status and description.
    EXPECT_THROW(Run(ostrel->EmailSignUp("lia@example.org", password)).Result(), OstrelClientException);
    EXPECT_EQ(log.Count("EmailSignUp failed: EMAIL_ALREADY_REGISTERED"), 1);
    std::string authToken = Run(ostrel->CreateAuthSessionAsync("lia@example.org", password)).Result();
    EXPECT_THROW(Run(ostrel->CreateAuthSessionAsync("lia@example.org", "wrong")).Result(),
                 OstrelClientUnauthorizedException);
    // Kept ahead of the log check, so that lines written by this failure are searched too.
    EXPECT_THROW(Run(ostrel->AddNewEmailCredential("bad", password, "not-a-user")).Result(), OstrelClientException);

    // Each line is searched for the password and both tokens. An empty token would fail here as
    // well, since a search for empty text matches at position 0.
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.Line().find(password), std::string::npos) << entry.Line();
        EXPECT_EQ(entry.Line().find(session.userToken), std::string::npos) << entry.Line();
        EXPECT_EQ(entry.Line().find(authToken), std::string::npos) << entry.Line();
    }
}

}  // namespace
}  // namespace account
