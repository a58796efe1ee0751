/*
 * Runs the account routes end to end against a LocalServer, through signed requests as a client
 * would send them. The helpers build a request, check its status and hand back the parsed answer,
 * whose tokens the tests feed into the next request: sign-up token to auth session, auth token to
 * user session, user token to the bearer routes. The last test also reads the database files to
 * see what was written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/LocalServer.h"

namespace server {
namespace {

using nlohmann::json;
using testsupport::LocalAnswer;

class AccountRoutesTest : public ::testing::Test {
protected:
    // Sends a signed request and returns the parsed body. A wrong status is recorded together with
    // the body but does not stop the test. For a GET the body argument is ignored and "{}" is
    // passed instead.
    json Signed(const std::string& method, const std::string& path, const json& body, int expected,
                const std::string& bearer = {}) {
        LocalAnswer answer = _server.SendSigned(method, path, method == "GET" ? "{}" : body.dump(), bearer);
        EXPECT_EQ(answer.status, expected) << method << " " << path << ": " << answer.body;
        // With exceptions off, a body that is not JSON gives a discarded value instead of aborting
        // the test.
        return json::parse(answer.body, nullptr, false);
    }
    static json EmailCredentials(const std::string& email, const std::string& password) {
        return {{"type", "EMAIL"}, {"email", email}, {"password", password}};
    }
    json AuthByEmail(const std::string& email, const std::string& password, int expected) {
        return Signed("POST", "/v1/auth/sessions",
                      {{"identityProvider", "OSTREL"},
                       {"credentials", EmailCredentials(email, password)},
                       {"deviceInfo", json::object()}},
                      expected);
    }
    json UserSession(const std::string& authToken, int expected = 200) {
        return Signed("POST", "/v1/users/sessions", {{"authToken", authToken}, {"deviceInfo", json::object()}},
                      expected);
    }

    // GoogleTest builds the fixture anew for each test, so each one gets its own server object.
    testsupport::LocalServer _server;
};

TEST_F(AccountRoutesTest, AnAnonymousIdentityBecomesAnAuthSessionThenAUserSession) {
    json identity = Signed("POST", "/v1/identity/anonymous/sign-up", {{"deviceInfo", json::object()}}, 200);
    json auth = Signed("POST", "/v1/auth/sessions",
                       {{"identityProvider", "OSTREL"},
                        {"credentials", {{"type", "TOKEN"}, {"token", identity["token"]}}},
                        {"deviceInfo", json::object()}},
                       200);
    EXPECT_EQ(auth["identityType"], "ANONYMOUS");
    json session = UserSession(auth["authToken"]);
    EXPECT_EQ(session["userId"], auth["userId"]);
    EXPECT_EQ(session["authSessionId"], auth["sessionId"]);
    EXPECT_EQ(session["countryByIp"], _server.Settings().countryByIp);
    EXPECT_FALSE(session["userToken"].get<std::string>().empty());

    json looked = Signed("GET", "/v1/auth/sessions/" + auth["sessionId"].get<std::string>(), {}, 200);
    EXPECT_EQ(looked,
              json({{"userId", auth["userId"]}, {"identityType", "ANONYMOUS"}, {"identityKey", auth["identity"]}}));
    Signed("GET", "/v1/auth/sessions/unknown", {}, 404);

    LocalAnswer identities = _server.SendSigned("GET", "/v1/users/identities", "{}", session["userToken"]);
    ASSERT_EQ(identities.status, 200);
    EXPECT_EQ(identities.body.front(), '[') << "a top-level array, as the client wraps it";

    UserSession("not-a-token", 401);
    Signed("POST", "/v1/auth/sessions",
           {{"identityProvider", "OSTREL"}, {"credentials", {{"type", "TOKEN"}, {"token", "forged"}}}}, 401);
}

TEST_F(AccountRoutesTest, AnEmailSignedUpAndLinkedSignsInAndATakenEmailSaysRegistered) {
    std::string userToken = _server.SignIn();
    json signUp = {{"deviceInfo", json::object()}, {"email", "Runner@Example.org"}, {"password", "secret-1"}};
    EXPECT_EQ(Signed("POST", "/v1/identity/email/sign-up", signUp, 200)["success"], true);
    // The address differs from the first one in case alone, and the password is another: the 409
    // shows that addresses are compared without case.
    json taken = Signed("POST", "/v1/identity/email/sign-up",
                        {{"deviceInfo", json::object()}, {"email", "runner@example.org"}, {"password", "x12345"}}, 409);
    std::string message = taken["status"].get<std::string>() + ": " + taken["description"].get<std::string>();
    EXPECT_NE(message.find("REGISTERED"), std::string::npos) << message;

    json link =
        Signed("POST", "/v1/users/credentials/link",
               {{"identityProvider", "OSTREL"}, {"credentials", EmailCredentials("runner@example.org", "secret-1")}},
               200, userToken);
    EXPECT_EQ(link["identityType"], "EMAIL");
    LocalAnswer identities = _server.SendSigned("GET", "/v1/users/identities", "{}", userToken);
    json list = json::parse(identities.body);
    // The identity behind the sign-in and the e-mail. They are sorted by link time in whole
    // seconds, and a tie goes to the row inserted first, which keeps the e-mail second.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]["type"], "EMAIL");
    EXPECT_EQ(list[1]["key"], "runner@example.org");

    // Linking gave the address its user, so signing in by e-mail must lead to the same account,
    // whatever case the address is typed in.
    json auth = AuthByEmail("RUNNER@example.org", "secret-1", 200);
    EXPECT_EQ(auth["userId"], link["userId"]);
    AuthByEmail("runner@example.org", "wrong-password", 401);
    AuthByEmail("nobody@example.org", "secret-1", 401);
    AuthByEmail("not-an-address", "secret-1", 400);

    std::string other = _server.SignIn();
    // The password is right, yet the address belongs to the first user, so the answer is 409 and
    // not a session.
    Signed("POST", "/v1/users/credentials/link",
           {{"identityProvider", "OSTREL"}, {"credentials", EmailCredentials("runner@example.org", "secret-1")}}, 409,
           other);
    Signed("POST", "/v1/users/credentials/link",
           {{"identityProvider", "OSTREL"}, {"credentials", EmailCredentials("new@example.org", "secret-2")}}, 401,
           "no-such-user-token");
    EXPECT_EQ(Signed("POST", "/v1/identity/email/reset-password",
                     {{"deviceInfo", json::object()}, {"email", "nobody@example.org"}}, 200),
              json({{"error", ""}}));
}

TEST_F(AccountRoutesTest, AReissuedAuthTokenReplacesTheOldOne) {
    json identity = Signed("POST", "/v1/identity/anonymous/sign-up", {{"deviceInfo", json::object()}}, 200);
    json auth = Signed(
        "POST", "/v1/auth/sessions",
        {{"identityProvider", "OSTREL"}, {"credentials", {{"type", "TOKEN"}, {"token", identity["token"]}}}}, 200);
    json fresh = Signed("POST", "/v1/auth/sessions/ztqm/token", {{"authToken", auth["authToken"]}}, 200);
    EXPECT_NE(fresh["authToken"], auth["authToken"]);
    UserSession(fresh["authToken"]);
    // The replaced token can open no user session and cannot be reissued a second time.
    UserSession(auth["authToken"], 401);
    Signed("POST", "/v1/auth/sessions/ztqm/token", {{"authToken", auth["authToken"]}}, 401);
}

TEST_F(AccountRoutesTest, NeitherPasswordsNorTokensAreStoredAsGiven) {
    std::string userToken = _server.SignIn();
    Signed("POST", "/v1/identity/email/sign-up",
           {{"deviceInfo", json::object()}, {"email", "kept@example.org"}, {"password", "plain-text-password"}}, 200);
    _server.Restart();
    std::string bytes;
    // SQLite may still hold recent rows in the write-ahead log, so both files are searched. A file
    // that is absent adds nothing.
    for (const char* name : {"services.sqlite", "services.sqlite-wal"}) {
        std::ifstream file(_server.DataDir() / name, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(file), {});
    }
    // Guards the two checks below, which would also pass on an empty read.
    ASSERT_NE(bytes.find("kept@example.org"), std::string::npos) << "the database was read";
    EXPECT_EQ(bytes.find("plain-text-password"), std::string::npos);
    EXPECT_EQ(bytes.find(userToken), std::string::npos);
    // The expiry is stored as an absolute time beside the token's fingerprint, so a restart does
    // not end the session.
    EXPECT_EQ(_server.Send("GET", "/v1/profiles", "", {{"Authorization", "Bearer " + userToken}}).status, 200)
        << "the token still works after the restart";
}

}  // namespace
}  // namespace server
