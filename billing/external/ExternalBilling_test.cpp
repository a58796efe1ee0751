/*
 * Runs the web-store client and manager against a test server, from signing in to looking up
 * products. The manager tests build a scene object, initialize it with a config and a token, and
 * wait for the catalogue. The last test uses the client and its parsing directly, to see which
 * exception each bad answer becomes.
 */
#include <gtest/gtest.h>

#include "billing/BillingTestFixture.h"
#include "billing/external/ZtCoreExternalBillingManager.h"
#include "engine/tasks/TaskHandle.h"
#include "server/RequestLog.h"

namespace billing::testing {
namespace {

class ExternalBillingTest : public BillingTest {
protected:
    // Starts the task and waits for it to end. A failure inside the task is not thrown here but
    // when the caller asks the handle for its Result.
    template <class T>
    engine::TaskHandle<T> Run(engine::Task<T> task) {
        engine::TaskHandle<T> handle = engine::Start(std::move(task));
        EXPECT_TRUE(Until([&handle] { return handle.IsDone(); }));
        return handle;
    }

    OstrelExternalBillingConfig Config() const {
        return OstrelExternalBillingConfig(OstrelExternalBillingConfig::OstrelEnvironment::TEST,
                                           _server.Settings().billingPlatformId);
    }

    ZtCoreExternalBillingManager& CreateExternal() {
        engine::SceneObject& object = engine::SceneObject::Create("WebStore");
        // The object stays inactive while it is put together, so the manager has its provider
        // before it becomes active.
        object.SetActive(false);
        auto& impl = object.AddComponent<OstrelExternalBillingImpl>();
        auto& external = object.AddComponent<ZtCoreExternalBillingManager>();
        external.SetProvider(&impl);
        object.SetActive(true);
        return external;
    }
};

TEST_F(ExternalBillingTest, TheCatalogueGivesProductsWithPricesInUnits) {
    ZtCoreExternalBillingManager& external = CreateExternal();
    EXPECT_FALSE(external.GetProduct("premia_pack_small"));
    external.Initialize(Config(), _server.SignIn());
    ASSERT_TRUE(Until([&external] { return external.IsInitialized(); }));
    std::optional<BillingProduct> small = external.GetProduct("premia_pack_small");
    ASSERT_TRUE(small);
    // The catalogue counts in hundredths, so 99 must come out as 0.99 and 999 as 9.99.
    EXPECT_FLOAT_EQ(small->Price(), 0.99f);
    EXPECT_FLOAT_EQ(external.GetProduct("premia_pack_large")->Price(), 9.99f);
    // Skus are matched exactly, letter case included, unlike the member names of the catalogue.
    EXPECT_FALSE(external.GetProduct("Premia_Pack_Small"));
}

TEST_F(ExternalBillingTest, AnUpdatedTokenIsSentWithTheNextFetch) {
    ZtCoreExternalBillingManager& external = CreateExternal();
    external.Initialize(Config(), _server.SignIn());
    ASSERT_TRUE(Until([&external] { return external.IsInitialized(); }));
    std::string token = _server.SignIn();
    external.UpdateToken(token);
    // Cleared after the start, so the log holds just the fetch below and not the one made while
    // initializing.
    _server.Services().Requests().Clear();
    engine::TaskHandle<ProductList> fetched = Run(external.FetchProducts());
    ASSERT_TRUE(fetched.Result().has_value());
    std::vector<server::LoggedRequest> requests = _server.Services().Requests().Entries();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(server::FindHeader(requests[0].headers, "X-ztqm-billing-authentication-token"), token);
    EXPECT_EQ(server::FindHeader(requests[0].headers, "X-ztqm-billing-environment"), "TEST");
}

TEST_F(ExternalBillingTest, AFailedFetchLeavesTheManagerUninitialisedWithNoProducts) {
    ZtCoreExternalBillingManager& external = CreateExternal();
    external.Initialize(Config(), "not-a-token");
    // The condition is never true, so this waits out the full time. The failed fetch gives no
    // signal to wait for, and the checks below look for the absence of a change.
    Until([] { return false; }, std::chrono::milliseconds(800));
    EXPECT_FALSE(external.IsInitialized());
    EXPECT_FALSE(external.GetProduct("premia_pack_small"));
}

TEST_F(ExternalBillingTest, FailedAnswersBecomeTheirExceptions) {
    OstrelBillingStripeClient client("TEST");
    std::string path = "/webstore/v1/sku/stripe/billing-platform/" + _server.Settings().billingPlatformId + "/sku";
    // The fault has to be used up by the first fetch, because the second one needs the server's
    // own answer to a bad token.
    _server.Services().Faults().Set("GET /webstore/v1/sku/stripe/billing-platform/{billingPlatformId}/sku",
                                    server::FaultSwitch{server::Fault::EmptyServerError, 1});
    engine::TaskHandle<std::vector<FetchProductsResponse>> down =
        Run(client.FetchProducts(_server.Settings().billingPlatformId, _server.SignIn()));
    // The error comes with an empty body, which cannot be read as an error record and so counts as
    // the server being down.
    EXPECT_THROW(down.Result(), OstrelClientServerDownException);

    engine::TaskHandle<std::vector<FetchProductsResponse>> unauthorized =
        Run(client.FetchProducts(_server.Settings().billingPlatformId, "expired"));
    try {
        unauthorized.Result();
        FAIL() << "no failure";
    } catch (const OstrelClientUnauthorizedException& error) {
        // The answer's status text becomes the message and its description the description.
        EXPECT_EQ(error.Message(), "Unauthorized");
        EXPECT_EQ(error.Description(), "The authentication token is not valid");
    }
    // Status 0 with an empty body is a connection failure, decided before the body is looked at.
    EXPECT_THROW(std::rethrow_exception(OstrelBillingClientCore::FailureOf(0, "")), OstrelClientException);
    EXPECT_EQ(OstrelBillingStripeClient::ReadCatalogue("[]").size(), 0u);
    // "KEY", "ID" and "Price" are found although their letter case differs from the names the
    // reader asks for.
    EXPECT_EQ(OstrelBillingStripeClient::ReadCatalogue(R"([{"KEY":{"ID":"x"},"Price":0}])")[0].key.id, "x");
    // A price given as text is refused, not converted to 1.
    EXPECT_THROW(OstrelBillingStripeClient::ReadCatalogue(R"([{"price":"1"}])"), std::invalid_argument);
    EXPECT_THROW(OstrelExternalBillingPluginFactory::Create(static_cast<BillingExternalType>(3)),
                 std::invalid_argument);
}

}  // namespace
}  // namespace billing::testing
