/*
 * Runs lookups against a local scripted HTTP server and checks both the location and the number of
 * requests made. Three outcomes are kept apart: a location that was read, the default location,
 * and a failed task.
 */
#include "foundation/net/GeolocationProvider.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Settings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestHttpServer.h"

namespace foundation {
namespace {

using testsupport::TestHttpReply;
using testsupport::TestHttpServer;

class GeolocationProviderTest : public testsupport::EngineTest {
protected:
    // The setting must be in place before a provider is built, because the constructor reads it;
    // Lookup therefore builds a new provider each time.
    GeolocationProviderTest() { engine::Settings::Set("backend_platform.api_base_url", _server.BaseUrl()); }

    engine::TaskHandle<GeoLocation> Lookup() {
        // The provider is a temporary that is gone after this line, so the task has to run on its
        // own copies.
        engine::TaskHandle<GeoLocation> handle = engine::Start(GeolocationProvider().GetGeolocation());
        EXPECT_TRUE(testsupport::StepUntil(GetEngine(), [&handle] { return handle.IsDone(); }));
        return handle;
    }

    TestHttpServer _server;
};

TEST_F(GeolocationProviderTest, ASuccessIsReadAsTheLocationMissingFieldsEmpty) {
    _server.Script("GET", "/v1/geoip",
                   {TestHttpReply(503), TestHttpReply(200, R"({"address":"198.51.100.4","country":"PT","city":12})")});
    EXPECT_EQ(Lookup().Result(), GeoLocation("198.51.100.4", "PT", 12));
    EXPECT_EQ(_server.RequestCount(), 2u);

    _server.Script("GET", "/v1/geoip", {TestHttpReply(200, R"({"country":"FR"})")});
    EXPECT_EQ(Lookup().Result(), GeoLocation("", "FR", 0));
}

TEST_F(GeolocationProviderTest, NoSuccessGivesTheDefaultLocationAfterFiveAttempts) {
    // 201 is a success to the client, but only a 200 carries a location.
    for (int status : {500, 201}) {
        _server.Script("GET", "/v1/geoip", {TestHttpReply(status, R"({"country":"XX"})")});
        std::size_t before = _server.RequestCount();
        EXPECT_EQ(Lookup().Result(), GeoLocation("", "Unknown", -1)) << status;
        // A 500 uses up all five attempts; a 201 ends the retries at once and still yields the
        // default.
        EXPECT_EQ(_server.RequestCount() - before, status == 500 ? 5u : 1u);
    }
    // The temporary server is destroyed at the end of this statement, leaving a port with no
    // listener behind it.
    engine::Settings::Set("backend_platform.api_base_url",
                          "http://127.0.0.1:" + std::to_string(TestHttpServer().Port()) + "/");
    EXPECT_EQ(Lookup().Result().country, GeolocationProvider::FAIL_RESPONSE_COUNTRY);
}

TEST_F(GeolocationProviderTest, ASuccessThatIsNoLocationFailsTheLookup) {
    // The two large cities are 2^32 and 2^64 - 1: cut to 32 bits they would pass as 0 and -1.
    for (const char* body : {"not json", "[1,2]", R"({"city":"Lisbon"})", R"({"city":4294967296})",
                             R"({"city":18446744073709551615})"}) {
        _server.Script("GET", "/v1/geoip", {TestHttpReply(200, body)});
        EXPECT_THROW(Lookup().Result(), std::invalid_argument) << body;
    }
}

}  // namespace
}  // namespace foundation
