/*
 * Runs the request helpers against a local test server, from chaining through sending to the
 * judged answer and the header that arrived.
 */
#include "foundation/net/WebRequestExtensions.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "tests/support/TestHttpServer.h"

namespace foundation {
namespace {

using testsupport::TestHttpReply;
using testsupport::TestHttpServer;

using testsupport::EngineTest;

TEST_F(EngineTest, ChainsOntoTheRequestAndJudgesItsAnswer) {
    TestHttpServer server;
    // 299 and 300 sit on either side of the upper limit; 204 shows that success isn't limited to
    // 200.
    for (int status : {200, 204, 299, 300, 404}) {
        server.Script("GET", "/s" + std::to_string(status), {TestHttpReply(status)});
        engine::WebRequest request = engine::WebRequest::Get(server.BaseUrl() + "s" + std::to_string(status));
        engine::WebRequest& chained =
            WebRequestExtensions::WithTimeout(WebRequestExtensions::WithBasicAuth(request, "dXNlcjpwdw=="), 3);
        // Addresses are compared, so a helper that returned a copy of the request would fail here.
        EXPECT_EQ(&chained, &request);
        EXPECT_EQ(request.Timeout(), 3.0);
        EXPECT_FALSE(WebRequestExtensions::WasSuccessful(request)) << "not answered yet";
        request.Send([](const engine::WebResponse&) {});
        ASSERT_TRUE(testsupport::StepUntil(GetEngine(), [&request] { return request.IsDone(); }));
        EXPECT_EQ(WebRequestExtensions::WasSuccessful(request), status < 300) << status;
        // The encoded text arrives unchanged behind "Basic "; the helper adds only that prefix.
        EXPECT_EQ(server.Requests().back().Header("authorization"), "Basic dXNlcjpwdw==");
    }
}

}  // namespace
}  // namespace foundation
