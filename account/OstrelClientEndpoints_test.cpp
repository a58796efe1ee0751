/*
 * Runs the client's operations against the fixture's server and compares the single request each
 * one logs with handwritten text. A table drives it: a row holds a call and the verb, path, body
 * and bearer it must send, and the loop clears the log, runs the call and reads the log back. The
 * expected bodies are literals rather than output of the records' own ToJson, so a renamed or
 * moved member shows as a difference. Two smaller tests cover the reading of identity records and
 * the look-up of key and secret in the settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account/AccountServerTest.h"
#include "account/KeyManager.h"
#include "account/OstrelClient.h"
#include "account/OstrelClientException.h"
#include "engine/core/Settings.h"
#include "foundation/security/Bytes.h"

namespace account {
namespace {

using testing::AccountServerTest;

// Filled by position, so the values must follow the field order of the struct: platform, system,
// systemVersion, appVersion, pushToken, timezone, language, country.
OstrelDeviceInfo Device() {
    return {"ANDROID", "Android", "14", "1.0.0", "push", "Europe/Lisbon", "pt", "PT"};
}

// The exact text Device() must encode to. Bodies are compared as strings, so a field added to the
// record has to be added here and in kNoDevice, at the same place.
constexpr const char* kDevice =
    R"({"platform":"ANDROID","system":"Android","systemVersion":"14","appVersion":"1.0.0","pushToken":"push",)"
    R"("timezone":"Europe/Lisbon","language":"pt","country":"PT"})";
// A default record still writes its members as "", since unset texts are sent and not left out.
constexpr const char* kNoDevice =
    R"({"platform":"","system":"","systemVersion":"","appVersion":"","pushToken":"","timezone":"","language":"",)"
    R"("country":""})";

// The operation run for what it sends; its answer is not looked at.
template <class T>
engine::Task<void> Ignore(engine::Task<T> task) {
    // Only the value is dropped; a failure of the awaited task passes on to whoever awaits this
    // one. Returning Task<void> for every T lets operations with different answers share one
    // std::function type in the table.
    co_await task;
}

class OstrelClientEndpointsTest : public AccountServerTest {
protected:
    // The base class is built first, so _server already exists when its address is read. Key and
    // secret are looked up here too, before SetUp runs.
    OstrelClientEndpointsTest()
        : _client(_server.BaseUrl(), KeyManager::GetApplicationId(KeyManager::ApplicationIds::ApplicationKey),
                  KeyManager::GetApplicationId(KeyManager::ApplicationIds::ApplicationSecret)) {}

    OstrelClient _client;
};

TEST_F(OstrelClientEndpointsTest, EachOperationSendsItsPathVerbBearerAndExactBody) {
    struct Case {
        std::string name;
        std::function<engine::Task<void>(OstrelClient&)> call;
        std::string method;
        std::string path;
        std::string body;
        // The whole Authorization value, "Bearer " included; "" where none is expected.
        std::string bearer;
    };
    OstrelEmailCredentials email;
    email.email = "ana@example.org";
    // The quote has to be escaped in the body: pa"ss goes out as pa\"ss, which the raw literal
    // below spells with its backslash.
    email.password = "pa\"ss";
    const std::string emailJson = R"({"type":"EMAIL","email":"ana@example.org","password":"pa\"ss"})";
    std::vector<Case> cases;
    cases.push_back({"anonymous sign-up", [&](OstrelClient& c) { return Ignore(c.AnonymousSignUpAsync({Device()})); },
                     "POST", "/v1/identity/anonymous/sign-up", std::string(R"({"deviceInfo":)") + kDevice + "}", ""});
    cases.push_back({"e-mail sign-up",
                     [&](OstrelClient& c) {
                         return Ignore(c.EmailSignUpAsync({Device(), "ana@example.org", "pw"}));
                     },
                     "POST", "/v1/identity/email/sign-up",
                     std::string(R"({"deviceInfo":)") + kDevice + R"(,"email":"ana@example.org","password":"pw"})",
                     ""});
    cases.push_back({"password reset",
                     [&](OstrelClient& c) {
                         // The empty braces give a default device record, hence kNoDevice in the
                         // expected body.
                         return Ignore(c.ResetEmailAsync({{}, "ana@example.org"}));
                     },
                     "POST", "/v1/identity/email/reset-password",
                     std::string(R"({"deviceInfo":)") + kNoDevice + R"(,"email":"ana@example.org"})", ""});
    cases.push_back({"credential link",
                     [&](OstrelClient& c) {
                         // identityProvider stays at its default, which the body shows as
                         // "OSTREL". The user token travels in the header and not in the body.
                         OstrelAddNewEmailCredentialRequest request;
                         request.credentials = email;
                         return Ignore(c.AddNewEmailCredentialAsync(request, "user-token"));
                     },
                     "POST", "/v1/users/credentials/link",
                     R"({"identityProvider":"OSTREL","credentials":)" + emailJson + "}", "Bearer user-token"});
    cases.push_back({"auth session by e-mail",
                     [&](OstrelClient& c) {
                         return Ignore(c.CreateAuthWithEmailSessionAsync({"OSTREL", email, Device()}));
                     },
                     "POST", "/v1/auth/sessions",
                     R"({"identityProvider":"OSTREL","credentials":)" + emailJson + R"(,"deviceInfo":)" + kDevice + "}",
                     ""});
    cases.push_back({"auth session by token",
                     [&](OstrelClient& c) {
                         // The type is left at its default, written as "TOKEN"; together with the
                         // path it shares with the e-mail row, this shows that the credentials
                         // tell the two requests apart.
                         OstrelTokenCredentials token;
                         token.token = "anon";
                         return Ignore(c.CreateAuthSessionAsync({"OSTREL", token, Device()}));
                     },
                     "POST", "/v1/auth/sessions",
                     std::string(R"({"identityProvider":"OSTREL","credentials":{"type":"TOKEN","token":"anon"},)") +
                         R"("deviceInfo":)" + kDevice + "}",
                     ""});
    cases.push_back({"user session",
                     [&](OstrelClient& c) {
                         return Ignore(c.CreateUserSessionAsync({"auth", Device()}));
                     },
                     "POST", "/v1/users/sessions", std::string(R"({"authToken":"auth","deviceInfo":)") + kDevice + "}",
                     ""});
    cases.push_back({"auth session look-up", [&](OstrelClient& c) { return Ignore(c.GetUserSessionAsync("s-1")); },
                     "GET", "/v1/auth/sessions/s-1", "", ""});
    cases.push_back({"identities", [&](OstrelClient& c) { return Ignore(c.GetUserIdentitiesAsync("user-token")); },
                     "GET", "/v1/users/identities", "", "Bearer user-token"});
    // The auth token goes in the body here, so no bearer is expected.
    cases.push_back({"reissue", [&](OstrelClient& c) { return Ignore(c.ReissueAuthSessionTokenAsync({"auth"})); },
                     "POST", "/v1/auth/sessions/ztqm/token", R"({"authToken":"auth"})", ""});

    for (const Case& c : cases) {
        // Without this the size check below would also count the requests of earlier rows.
        ClearRequests();
        engine::TaskHandle<void> done = Run(c.call(_client));
        // Refusals of made-up tokens are fine here: what matters is what went out.
        try {
            // Result() brings a failure of the call back into the test. Only the client's own
            // exceptions are swallowed; any other type still escapes and fails the test.
            done.Result();
        } catch (const OstrelClientException&) {
        }
        std::vector<server::LoggedRequest> sent = Requests();
        // An ASSERT, because the lines below index sent[0], which an empty log does not have.
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].method, c.method) << c.name;
        EXPECT_EQ(sent[0].path, c.path) << c.name;
        EXPECT_EQ(sent[0].query, "") << c.name;
        EXPECT_EQ(sent[0].body, c.body) << c.name;
        EXPECT_EQ(sent[0].Header("Authorization"), c.bearer) << c.name;
        EXPECT_EQ(sent[0].Header("Content-Type"), "application/json") << c.name;
        // A body of "{}" is signed as no bytes, so its signature is computed over "". Other bodies
        // are signed exactly as sent.
        std::string signedBody = c.body == "{}" ? "" : c.body;
        // The client under test computes the expected value itself, so this proves which inputs
        // were signed, not the algorithm; the pinned digests in OstrelClientTest cover that.
        EXPECT_EQ(sent[0].Header("x-ostx-signature"),
                  _client.GenerateRequestSignature(c.method, c.path, "", foundation::AsBytes(signedBody)))
            << c.name;
    }
}

TEST_F(OstrelClientEndpointsTest, AnIdentityWithOnlyTypeAndKeyLeavesTheRestUnset) {
    // "extra" is a member the record does not know; it must be ignored and not refused.
    Json answer = Json::parse(R"({"response": [{"type":"EMAIL","key":"ana@example.org","extra":1}]})");
    OstrelGetIdentitiesResponse read = OstrelGetIdentitiesResponse::FromJson(answer);
    ASSERT_EQ(read.response.size(), 1u);
    EXPECT_EQ(read.response[0].key, "ana@example.org");
    EXPECT_EQ(read.response[0].linkedAt, "");
    EXPECT_EQ(read.response[0].provider, "");
    EXPECT_EQ(read.response[0].validationStatus, "");
    // A present "response" of the wrong kind throws, whereas a missing one reads as an empty list.
    EXPECT_THROW(OstrelGetIdentitiesResponse::FromJson(Json::parse(R"({"response": 5})")), std::invalid_argument);
}

TEST(KeyManagerTest, AnswersTheConfiguredKeyAndSecretAndNothingForAnUnknownId) {
    engine::Settings::Set("account.application_key", "key-1");
    engine::Settings::Set("account.application_secret", "secret-1");
    EXPECT_EQ(KeyManager::GetApplicationId(KeyManager::ApplicationIds::ApplicationKey), "key-1");
    EXPECT_EQ(KeyManager::GetApplicationId(KeyManager::ApplicationIds::ApplicationSecret), "secret-1");
    // 7 is cast to reach the answer for an id outside the known ones: an empty text and no
    // exception.
    EXPECT_EQ(KeyManager::GetApplicationId(static_cast<KeyManager::ApplicationIds>(7)), "");
    // Settings are shared by the whole process, so later tests would otherwise see "key-1" and
    // "secret-1".
    engine::Settings::Reset();
}

}  // namespace
}  // namespace account
