/*
 * Checks how the client signs and sends requests, how it reads answers, and which exception each
 * kind of failure becomes. Tests steer the server through one-time faults keyed by verb and path,
 * which must be set before the call they are meant for, and then look at the thrown type, its two
 * texts and the log of received requests. The fixture's _now replaces the client's clock, so the
 * back-off can be crossed without waiting. The request time-out still runs in real time.
 */
#include "account/OstrelClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "account/AccountServerTest.h"
#include "account/KeyManager.h"
#include "account/OstrelClientException.h"
#include "foundation/security/Bytes.h"
#include "server/FaultSwitches.h"
#include "server/RequestSignature.h"

namespace account {
namespace {

using testing::AccountServerTest;

class OstrelClientTest : public AccountServerTest {
protected:
    // The lambda reads _now each time the client asks for the time, so a later assignment in a
    // test moves the clock of an existing client. It captures the fixture, which the client must
    // not outlive.
    OstrelClient MakeClient() {
        return OstrelClient(_server.BaseUrl(), KeyManager::GetApplicationId(KeyManager::ApplicationIds::ApplicationKey),
                            KeyManager::GetApplicationId(KeyManager::ApplicationIds::ApplicationSecret),
                            [this] { return _now; });
    }
    // The endpoint is verb and path joined by a space, as in "POST /v1/users/sessions". The count
    // of 1 limits the fault to one request, so a test that needs it twice sets it twice.
    void Fault(const std::string& endpoint, server::Fault fault) {
        _server.Services().Faults().Set(endpoint, server::FaultSwitch{fault, 1});
    }
    OstrelCreateUserSessionRequest UserSession(std::string authToken) {
        OstrelCreateUserSessionRequest request;
        request.authToken = std::move(authToken);
        return request;
    }

    // In seconds. A back-off of thirty seconds that starts at 100 ends at 130.
    double _now = 100.0;
};

// Pinned against an independent computation of the chain, so a change of any step shows.
TEST_F(OstrelClientTest, SignsTheVerbPathQueryBodyAndLabelAsAChainOfFiveDigests) {
    struct Case {
        const char* verb;
        const char* path;
        const char* query;
        const char* body;
        const char* signature;
    };
    // Between them the rows cover neither query nor body, a body alone and a query alone.
    const Case cases[] = {
        {"GET", "/v1/users/identities", "", "", "NHWRRPEEyY4twbig21Gr5f7d0AoS4zfcxrKrl2bblJg="},
        {"POST", "/v1/users/sessions", "", R"({"authToken":"t"})", "JBJ7H5SZn+96Z2ufDcmXUL6ppAa4qZtF7TkfxyIWUDv="},
        {"POST", "/v1/auth/sessions", "a=1&b=2", "", "nowCRgTxyCnFO4MP3WC3ekWgL9lYtQK1YIRV7o9LJQY="},
    };
    OstrelClient client = MakeClient();
    // Built from the server's own secret and label, to show that both sides agree. That comparison
    // alone would miss a change made to both, which the literals catch.
    server::RequestSignature serverSide(_server.Settings().applicationSecret, _server.Settings().signingLabel);
    for (const Case& c : cases) {
        std::string signature = client.GenerateRequestSignature(c.verb, c.path, c.query, foundation::AsBytes(c.body));
        EXPECT_EQ(signature, c.signature) << c.verb << " " << c.path;
        EXPECT_EQ(signature, serverSide.Compute(c.verb, c.path, c.query, c.body));
        // Base64 of a 32-byte digest: eleven groups of four characters, the last one padded with a
        // single "=".
        EXPECT_EQ(signature.size(), 44u);
    }
}

TEST_F(OstrelClientTest, AnEmptyRecordIsUploadedAsBracesButSignedAsNoBytes) {
    OstrelClient client = MakeClient();
    engine::TaskHandle<std::optional<Json>> answer = Run(
        client.DoRequest("/v1/identity/anonymous/sign-up", "", Json::object(), OstrelClient::RequestType::POST, ""));
    ASSERT_TRUE(answer.Result().has_value());
    // value() gives "" for a missing token, so the check fails cleanly instead of throwing.
    EXPECT_FALSE(answer.Result()->value("token", "").empty());
    ASSERT_EQ(Requests().size(), 1u);
    server::LoggedRequest sent = Requests().front();
    EXPECT_EQ(sent.body, "{}");
    // The braces in the last argument are an empty range of bytes, not the JSON text "{}" that was
    // uploaded.
    EXPECT_EQ(sent.Header("x-ostx-signature"),
              client.GenerateRequestSignature("POST", "/v1/identity/anonymous/sign-up", "", {}));
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.Header("x-ostx-application-key"), _server.Settings().applicationKey);
    // Looks at the header map itself, to tell an absent header from one sent empty.
    EXPECT_FALSE(sent.headers.contains("Authorization"));
}

TEST_F(OstrelClientTest, AGetSendsNoBodyButTheJsonContentTypeAndTheBearer) {
    std::string userToken = _server.SignIn();
    // Drops whatever the sign-in logged, so that front() below is the identities request.
    ClearRequests();
    OstrelClient client = MakeClient();
    engine::TaskHandle<OstrelGetIdentitiesResponse> answer = Run(client.GetUserIdentitiesAsync(userToken));
    // The service answers a bare array; it arrives in the record's "response" member.
    ASSERT_EQ(answer.Result().response.size(), 1u);
    EXPECT_EQ(answer.Result().response.front().type, "ANONYMOUS");
    server::LoggedRequest sent = Requests().front();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.body, "");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.Header("Authorization"), "Bearer " + userToken);
    EXPECT_EQ(sent.Header("x-ostx-signature"), client.GenerateRequestSignature("GET", "/v1/users/identities", "", {}));
}

TEST_F(OstrelClientTest, ASuccessBodyIsReadAsItIsWrappedWhenAnArrayAndAbsentWhenEmpty) {
    OstrelClient client = MakeClient();
    // With an empty success body the raw DoRequest reports no value and does not throw.
    Fault("POST /v1/identity/anonymous/sign-up", server::Fault::EmptySuccess);
    engine::TaskHandle<std::optional<Json>> empty = Run(
        client.DoRequest("/v1/identity/anonymous/sign-up", "", Json::object(), OstrelClient::RequestType::POST, ""));
    EXPECT_FALSE(empty.Result().has_value());

    // The first fault is used up, so it is set again. The typed operation needs a record to return
    // and therefore turns the same empty answer into an exception.
    Fault("POST /v1/identity/anonymous/sign-up", server::Fault::EmptySuccess);
    EXPECT_THROW(RunAndRethrow(client.AnonymousSignUpAsync({})), OstrelClientException);

    Fault("POST /v1/identity/anonymous/sign-up", server::Fault::InvalidJson);
    // The derived type has to be caught first, since the base handler would take it as well and
    // hide the difference this test is about.
    try {
        RunAndRethrow(client.AnonymousSignUpAsync({}));
        ADD_FAILURE() << "an unreadable success answer must fail";
    } catch (const OstrelClientServerDownException&) {
        ADD_FAILURE() << "an unreadable success answer is no server-down answer";
    } catch (const OstrelClientException& error) {
        EXPECT_EQ(error.Message(), "Invalid Response");
    }
    // Not a server-down answer: the next request goes out.
    EXPECT_NO_THROW(RunAndRethrow(client.AnonymousSignUpAsync({})));
}

TEST_F(OstrelClientTest, AnUnreadableErrorBacksOffForThirtySecondsOfRealTimeWithoutTraffic) {
    OstrelClient client = MakeClient();
    // Raised while _now is 100, which starts the back-off.
    Fault("POST /v1/identity/anonymous/sign-up", server::Fault::ServerDownHtml);
    try {
        RunAndRethrow(client.AnonymousSignUpAsync({}));
        ADD_FAILURE() << "a 503 page must fail";
    } catch (const OstrelClientServerDownException& error) {
        EXPECT_EQ(error.Description(), "Server temporarily unavailable");
        EXPECT_EQ(error.Message(), "Connection Problem");
    }
    // Removes the failed request, so the emptiness check below sees only the second call.
    ClearRequests();
    // 129.9 - 100 = 29.9 seconds, still inside the thirty, so the client refuses by itself.
    _now = 129.9;
    try {
        RunAndRethrow(client.AnonymousSignUpAsync({}));
        ADD_FAILURE() << "inside the back-off nothing is sent";
    } catch (const OstrelClientServerDownRetryException& error) {
        // The description equals that of the first failure; the type and the message tell the two
        // apart.
        EXPECT_EQ(error.Description(), "Server temporarily unavailable");
        EXPECT_EQ(error.Message(), "Avoid Retries");
    }
    EXPECT_TRUE(Requests().empty());
    // Exactly thirty seconds have passed. The limit itself no longer counts as back-off, so this
    // request is sent.
    _now = 130.0;
    EXPECT_NO_THROW(RunAndRethrow(client.AnonymousSignUpAsync({})));
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(OstrelClientTest, ErrorAnswersCarryTheServicesStatusAndDescription) {
    OstrelClient client = MakeClient();
    try {
        // The error body's status becomes the message and its description the description; the 401
        // picks the exception type.
        RunAndRethrow(client.CreateUserSessionAsync(UserSession("not-a-token")));
        ADD_FAILURE() << "an unknown auth token must be refused";
    } catch (const OstrelClientUnauthorizedException& error) {
        EXPECT_EQ(error.Message(), "INVALID_AUTH_TOKEN");
        EXPECT_EQ(error.Description(), "The auth token is not valid");
    }

    // With no body there is nothing to take the texts from, so both stay empty.
    Fault("POST /v1/users/sessions", server::Fault::EmptyServerError);
    try {
        RunAndRethrow(client.CreateUserSessionAsync(UserSession("t")));
        ADD_FAILURE() << "a 500 must fail";
    } catch (const OstrelClientUnauthorizedException&) {
        ADD_FAILURE() << "a 500 is not a 401";
    } catch (const OstrelClientException& error) {
        EXPECT_EQ(error.Message(), "");
        EXPECT_EQ(error.Description(), "");
    }
    // An empty 500 is no sign of a service down: the next request is sent at once.
    ClearRequests();
    // "t" is no valid token, so an unauthorized answer proves the service was reached. A refusal
    // inside a back-off would have another type and fail this line.
    EXPECT_THROW(RunAndRethrow(client.CreateUserSessionAsync(UserSession("t"))), OstrelClientUnauthorizedException);
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(OstrelClientTest, ARequestWithoutAnAnswerInTenSecondsFailsAsATimeOut) {
    OstrelClient client = MakeClient();
    Fault("POST /v1/users/sessions", server::Fault::Hold);
    // Real time on purpose: _now stands still here, and steady_clock does not jump when the system
    // time is set.
    auto started = std::chrono::steady_clock::now();
    try {
        RunAndRethrow(client.CreateUserSessionAsync(UserSession("t")));
        ADD_FAILURE() << "a held answer must time out";
    } catch (const OstrelClientServerDownException&) {
        ADD_FAILURE() << "a time-out is not a server-down answer";
    } catch (const OstrelClientException& error) {
        EXPECT_EQ(error.Description(), "Could not authenticate, timeout");
        EXPECT_EQ(error.Message(), "Connection Problem");
    }
    auto waited = std::chrono::steady_clock::now() - started;
    // Half a second below and one second above the ten leave room for timers and scheduling. The
    // test takes about ten seconds to run.
    EXPECT_GE(waited, std::chrono::milliseconds(9500));
    EXPECT_LT(waited, std::chrono::milliseconds(11000));
}

TEST_F(OstrelClientTest, TheAuthSessionIsLookedUpAsOneEscapedPathSegment) {
    EXPECT_EQ(OstrelClient::EscapePathSegment("abc-DEF_1.2~"), "abc-DEF_1.2~");
    // Dots are kept, but with "/" turned into %2F the ".." cannot act as a path step of its own.
    EXPECT_EQ(OstrelClient::EscapePathSegment("a/../b?c=d#e f"), "a%2F..%2Fb%3Fc%3Dd%23e%20f");
    OstrelClient client = MakeClient();
    try {
        // Unescaped, the text from "?" on would be read as a query and the part after "#" as a
        // fragment.
        RunAndRethrow(client.GetUserSessionAsync("x?y=1&z#w v"));
        ADD_FAILURE() << "no such session";
    } catch (const OstrelClientException& error) {
        // The session route answered, not the router: the text stayed one segment and the
        // signature over the escaped path held.
        EXPECT_EQ(error.Message(), "NOT_FOUND");
        EXPECT_EQ(error.Description(), "No such auth session");
    }
    // The "?" did not start a query.
    EXPECT_EQ(Requests().back().query, "");
}

}  // namespace
}  // namespace account
