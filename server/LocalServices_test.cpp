/*
 * Exercises the local services end to end, over real connections on this machine. One test drives
 * them through the engine's web layer, one races eight threads to register the same purchase, and
 * one checks which hosts Start accepts. The first two share a fixture that owns a running server,
 * while the host test builds its own instances on a temporary folder.
 */
#include "server/LocalServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "engine/web/WebRequest.h"
#include "server/RequestSignature.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHttpServer.h"  // StepUntil

namespace server {
namespace {

class LocalServicesTest : public testsupport::EngineTest {
protected:
    // Makes an asynchronous request look synchronous: the callback stores the response, and the
    // engine is stepped until it has arrived. If it never does, the expectation fails but the test
    // goes on with a default response.
    engine::WebResponse Run(engine::WebRequest request) {
        std::optional<engine::WebResponse> answer;
        request.Send([&answer](const engine::WebResponse& response) { answer = response; });
        EXPECT_TRUE(testsupport::StepUntil(GetEngine(), [&answer] { return answer.has_value(); }));
        return answer.value_or(engine::WebResponse{});
    }

    testsupport::LocalServer _server;
};

// The game's own web layer, as the clients will use it: base addresses from the settings,
// the signed account request built the client's way, then the game backend with its token.
TEST_F(LocalServicesTest, TheEnginesWebRequestsSignInAndSyncAProfileAtTheAddressesTheSettingsName) {
    // Comes before the settings are read, since the base addresses taken from them must lead to
    // this test's server.
    _server.PointSettingsHere();
    std::string accounts = engine::Settings::GetString("account.base_url");
    std::string path = "/v1/identity/anonymous/sign-up";
    std::string body = R"({"deviceInfo":{"platform":"ANDROID","system":"Linux"}})";
    engine::WebRequest signUp = engine::WebRequest::Post(accounts + path, body);
    signUp.SetRequestHeader("Content-Type", "application/json");
    signUp.SetRequestHeader("x-ostx-application-key", engine::Settings::GetString("account.application_key"));
    // The signature covers the method, the path without the base address, an empty query and the
    // exact body text. The same path and body variables are used for sending, so what is signed
    // and what is sent cannot drift apart.
    signUp.SetRequestHeader("x-ostx-signature",
                            RequestSignature(engine::Settings::GetString("account.application_secret"),
                                             engine::Settings::GetString("account.signing_label"))
                                .Compute("POST", path, "", body));
    engine::WebResponse signedUp = Run(signUp);
    EXPECT_EQ(signedUp.status, 200) << signedUp.error << signedUp.body;

    std::string backend = engine::Settings::GetString("game_backend.base_url");
    // The profile calls use a token from this separate sign-in; of the signed request above only
    // the status is checked.
    std::string token = _server.SignIn();
    engine::WebRequest save = engine::WebRequest::Post(backend + "/v1/profiles", R"({"rank":4})");
    save.SetRequestHeader("Authorization", "Bearer " + token);
    save.SetRequestHeader("Content-Type", "application/json");
    EXPECT_EQ(Run(save).status, 204);
    engine::WebRequest read = engine::WebRequest::Get(backend + "/v1/profiles");
    read.SetRequestHeader("Authorization", "Bearer " + token);
    // The server parses the record and writes it out again as compact JSON. This text has no
    // spaces and a single member, so it comes back character for character.
    EXPECT_EQ(Run(read).body, R"({"rank":4})");
}

TEST_F(LocalServicesTest, OneTransactionRegisteredFromManyThreadsAtOnceCreditsOnce) {
    const ServerProduct product = _server.Settings().products.at(0);
    std::string token = _server.SignIn();
    // The transaction is issued for the same sku that is registered below; another sku would be
    // answered 422 before registration is tried.
    std::string transaction = _server.IssueTransaction(product.sku);
    std::string body = nlohmann::json({{"transactionId", transaction}, {"sku", product.sku}}).dump();
    // Atomic because the eight threads count their answers at the same time.
    std::atomic<int> credited = 0;
    std::atomic<int> refused = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            testsupport::LocalAnswer answer =
                _server.Send("POST", "/v1/in-app-purchases", body, {{"Authorization", "Bearer " + token}});
            if (answer.status == 200) {
                // A status other than 200 or 409 is counted nowhere, so an unexpected answer shows
                // up as a total below 8.
                ++credited;
            } else if (answer.status == 409) {
                ++refused;
            }
        });
    }
    // Both counters are read only after all threads have finished.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(credited, 1);
    EXPECT_EQ(refused, 7);
}

TEST(LocalServicesHostTest, ListensOnThisMachineOnly) {
    testsupport::TempDir folder;
    ServerSettings settings = ServerSettings::FromSettings(folder.Path());
    for (const char* host : {"0.0.0.0", "10.0.0.1", "example.com", "::"}) {
        LocalServices services(settings);
        EXPECT_THROW(services.Start(host, 0), std::invalid_argument) << host;
    }
    // A fresh instance on the same folder shows that the settings themselves work and that the
    // host alone caused the refusals.
    LocalServices services(settings);
    EXPECT_GT(services.Start("127.0.0.1", 0), 0);
}

}  // namespace
}  // namespace server
