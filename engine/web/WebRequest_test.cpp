/*
 * Runs web requests against local test servers and checks what goes over the wire, what comes
 * back, and how failures, limits, cancelling and reset end a request. Most tests go through Run,
 * which sends with a callback and steps the engine until the answer lands in _answer, because
 * answers arrive only while frames are stepped. Tests that look at the moment between sending and
 * answering call Send and Step themselves. Settings are changed before the request they are meant
 * to affect.
 */
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/web/WebRequests.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestHttpServer.h"

namespace engine {
namespace {

using testsupport::RawHttpRecorder;
using testsupport::TestHttpReply;
using testsupport::TestHttpRequest;
using testsupport::TestHttpServer;

class WebRequestTest : public testsupport::EngineTest {
protected:
    // Sends through the callback form and steps until it answers.
    WebResponse Run(WebRequest request) {
        // An answer left from the request before would satisfy StepUntil at once and be returned
        // as this one's.
        _answer.reset();
        request.Send([this](const WebResponse& response) { _answer = response; });
        EXPECT_TRUE(StepUntil([this] { return _answer.has_value(); })) << request.Method() << " " << request.Url();
        // Without an answer the expectation above has already failed; the default response lets
        // the test go on instead of reading an empty optional.
        return _answer.value_or(WebResponse{});
    }
    // Shortens the support function of the same name by filling in the fixture's engine.
    bool StepUntil(const std::function<bool()>& done) { return testsupport::StepUntil(GetEngine(), done); }

    std::optional<WebResponse> _answer;
};

TEST_F(WebRequestTest, EveryVerbCarriesItsBodyAndHeadersBothWays) {
    TestHttpServer server;
    // HEAD gets no route of its own, yet its case below expects the same 201 and X-Answer header,
    // with an empty body.
    for (const char* method : {"GET", "POST", "PUT"}) {
        server.Route(method, "/echo", [](const TestHttpRequest& request) {
            TestHttpReply reply;
            reply.status = 201;
            // Packs verb, body and header into one string, so a single comparison covers the way
            // out: PUT with "[2]" comes back as "PUT:[2]:p".
            reply.body = request.method + ":" + request.body + ":" + request.Header("X-Probe");
            reply.headers = {{"X-Answer", "yes"}};
            return reply;
        });
    }
    struct Case {
        const char* method;
        std::string body;
        std::string expected;
    };
    // The test server cannot see a GET's body (see RawHttpRecorder), so GET goes without one here.
    for (const Case& c : std::vector<Case>{{"GET", "", "GET::p"},
                                           {"POST", "{\"a\":1}", "POST:{\"a\":1}:p"},
                                           {"PUT", "[2]", "PUT:[2]:p"},
                                           {"POST", "", "POST::p"},
                                           {"HEAD", "", ""}}) {
        _answer.reset();
        WebRequest request(c.method, server.BaseUrl() + "echo");
        // Also runs for HEAD, where an empty body is accepted; only a non-empty one throws.
        request.SetBody(c.body);
        request.SetRequestHeader("X-Probe", "p");
        WebResponse response = Run(request);
        EXPECT_EQ(response.status, 201) << c.method << " " << response.error;
        EXPECT_EQ(response.body, c.expected) << c.method;
        // Asked for in lower case though the server sent "X-Answer", so the lookup has to ignore
        // case.
        EXPECT_EQ(response.Header("x-answer"), "yes") << c.method;
        // Run was given a copy, so seeing the answer through this object shows that copies share
        // one state.
        EXPECT_TRUE(request.IsDone());
        EXPECT_EQ(request.Response().status, 201);
    }
    EXPECT_EQ(server.Requests().back().method, "HEAD");
}

TEST_F(WebRequestTest, ABodyGoesOutOnEveryVerbThatTakesOneGetIncluded) {
    // Keeps the raw text of each request, which lets the GET body be checked as well.
    RawHttpRecorder recorder;
    for (const char* method : {"GET", "PUT", "POST"}) {
        _answer.reset();
        WebRequest request(method, recorder.BaseUrl() + "probe");
        request.SetBody("hello");
        EXPECT_EQ(Run(request).status, 200) << method;
        std::string wire = recorder.Requests().back();
        // rfind limited to position 0 is a prefix test: 0 means the request line starts the text.
        EXPECT_EQ(wire.rfind(std::string(method) + " /probe HTTP/1.1\r\n", 0), 0u) << wire;
        EXPECT_NE(wire.find("\r\nContent-Length: 5\r\n"), std::string::npos) << wire;
        // The blank line followed directly by the body shows that nothing comes between or after;
        // "hello" is the 5 bytes announced above.
        EXPECT_TRUE(wire.ends_with("\r\n\r\nhello")) << wire;
    }
}

TEST_F(WebRequestTest, TransportFailuresAnswerStatusZeroWithTheReason) {
    TestHttpServer server;
    TestHttpReply slow;
    slow.delay = std::chrono::seconds(5);
    server.Script("GET", "/slow", {slow});
    TestHttpReply dropped;
    dropped.body = "never sent";
    dropped.dropConnection = true;
    server.Script("GET", "/drop", {dropped});
    // The temporary server is destroyed at the end of this statement, which leaves a port number
    // that nothing should be listening on.
    int closedPort = TestHttpServer().Port();

    WebRequest timed = WebRequest::Get(server.BaseUrl() + "slow");
    timed.SetTimeout(0.2);
    auto started = std::chrono::steady_clock::now();
    WebResponse timedOut = Run(timed);
    // The bound lies between the 0.2 s time-out and the server's 5 s delay, so waiting for the
    // slow reply would fail here, while a busy machine still has room.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(timedOut.status, 0);
    EXPECT_NE(timedOut.error.find("Timeout"), std::string::npos) << timedOut.error;

    _answer.reset();
    WebResponse refused = Run(WebRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
    EXPECT_TRUE(refused.IsTransportFailure());
    EXPECT_NE(refused.error.find("connect"), std::string::npos) << refused.error;

    _answer.reset();
    WebResponse cut = Run(WebRequest::Get(server.BaseUrl() + "drop"));
    EXPECT_EQ(cut.status, 0) << "the headers said 200, but the answer never arrived whole";
    EXPECT_FALSE(cut.error.empty());
    EXPECT_TRUE(cut.body.empty());
}

TEST_F(WebRequestTest, TlsTrustsOnlyTheNamedCaAndChecksTheHost) {
    TestHttpServer server(TestHttpServer::Transport::Tls);
    // The server is scripted with one reply because only the middle one of the three requests
    // below should get as far as HTTP.
    server.Script("GET", "/hello", {TestHttpReply(200, "secure")});
    std::string url = server.BaseUrl() + "hello";

    // Has to come before the CA setting is changed: the server's certificate is still unknown at
    // this point.
    WebResponse unknown = Run(WebRequest::Get(url));
    EXPECT_EQ(unknown.status, 0);
    EXPECT_NE(unknown.error.find("certificate"), std::string::npos) << unknown.error;

    Settings::Set("network.ca_bundle", server.CertificatePath().string());
    _answer.reset();
    WebResponse trusted = Run(WebRequest::Get(url));
    EXPECT_EQ(trusted.status, 200) << trusted.error;
    EXPECT_EQ(trusted.body, "secure");

    // The certificate names 127.0.0.1 only: a trusted certificate for another name is refused.
    _answer.reset();
    // Reaches for the same port under another name, with the CA still trusted, so only the host
    // name check is left to fail.
    WebResponse wrongHost = Run(WebRequest::Get("https://localhost:" + std::to_string(server.Port()) + "/hello"));
    EXPECT_EQ(wrongHost.status, 0);
    // The single request is the trusted one; the other two ended in the TLS handshake, before any
    // HTTP was sent.
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(WebRequestTest, BadAddressesAreRefusedAtSend) {
    // "not a url" and the empty text fail to parse, while ftp and file are turned down for their
    // scheme.
    for (const char* url : {"ftp://127.0.0.1/", "not a url", "file:///etc/passwd", ""}) {
        WebRequest request = WebRequest::Get(url);
        EXPECT_THROW(request.Send([](const WebResponse&) {}), std::invalid_argument) << url;
        // A throw from Send means the request never started, so it is not done and, as checked
        // below, not in flight.
        EXPECT_FALSE(request.IsDone());
    }
    EXPECT_EQ(WebRequests::InFlightCount(), 0u);
}

TEST_F(WebRequestTest, PlainHttpLeavesThisMachineNeverAndGoesToItOnlyWhileTheSettingAllows) {
    // Switched on so that the refusals below can come only from the host rule.
    Settings::Set("network.allow_plain_http_loopback", true);
    // Covers a public name, a private address, two names that merely begin like a loopback host,
    // the IPv6 neighbour of ::1, and a scheme in capitals that must still count as http.
    for (const char* url : {"http://example.com/", "http://10.0.0.1/", "http://127.0.0.1.example.com/",
                            "http://localhost.example.com/", "http://[::2]/", "HTTP://192.168.1.1:80/"}) {
        _answer.reset();
        // Unlike a malformed address, a refused plain http one does not throw from Send; the
        // reason arrives as an ordinary answer.
        WebResponse refused = Run(WebRequest::Get(url));
        EXPECT_EQ(refused.status, 0) << url;
        EXPECT_TRUE(refused.error.starts_with("Plain http refused")) << url << ": " << refused.error;
    }

    TestHttpServer server;
    server.Script("GET", "/", {TestHttpReply(204)});
    _answer.reset();
    // "localhost" is accepted by name, next to the numeric address that BaseUrl uses in other
    // tests.
    EXPECT_EQ(Run(WebRequest::Get("http://localhost:" + std::to_string(server.Port()) + "/")).status, 204);

    Settings::Set("network.allow_plain_http_loopback", false);
    _answer.reset();
    WebResponse off = Run(WebRequest::Get(server.BaseUrl()));
    EXPECT_EQ(off.status, 0);
    EXPECT_TRUE(off.error.starts_with("Plain http refused")) << off.error;
    EXPECT_EQ(server.RequestCount(), 1u) << "the refused request was never sent";
}

// A peer cannot exhaust memory: an answer past the limit fails the request instead.
TEST_F(WebRequestTest, AnAnswerLargerThanTheLimitFailsTheRequest) {
    // The limit is read while a transfer is prepared, so it must be set before the requests are
    // sent. 1000 bytes fit exactly, 1001 is one too many, and 5 MiB is far beyond it.
    Settings::Set("network.max_response_bytes", 1000);
    TestHttpServer server;
    server.Script("GET", "/fits", {TestHttpReply(200, std::string(1000, 'a'))});
    server.Script("GET", "/huge", {TestHttpReply(200, std::string(1001, 'a'))});
    server.Script("GET", "/much", {TestHttpReply(200, std::string(5 * 1024 * 1024, 'a'))});

    WebResponse fits = Run(WebRequest::Get(server.BaseUrl() + "fits"));
    EXPECT_EQ(fits.status, 200);
    EXPECT_EQ(fits.body.size(), 1000u);
    for (const char* path : {"huge", "much"}) {
        WebResponse refused = Run(WebRequest::Get(server.BaseUrl() + path));
        EXPECT_EQ(refused.status, 0) << path;
        // None of the bytes received before the limit may show up in the answer.
        EXPECT_TRUE(refused.body.empty()) << path;
        EXPECT_NE(refused.error.find("larger than the limit of 1000 bytes"), std::string::npos) << refused.error;
    }
}

TEST_F(WebRequestTest, OfflineFailsEveryRequestOnTheNextPumpWithoutSendingIt) {
    TestHttpServer server;
    Settings::Set("network.reachability", "offline");
    bool answered = false;
    WebRequest request = WebRequest::Get(server.BaseUrl());
    request.Send([&answered](const WebResponse&) { answered = true; });
    EXPECT_FALSE(answered) << "a failure still answers in the pump, never inside Send";
    // One step is enough, since there is no network to wait for.
    Step();
    EXPECT_TRUE(answered);
    EXPECT_EQ(request.Response().status, 0);
    EXPECT_NE(request.Response().error.find("not reachable"), std::string::npos);
    EXPECT_EQ(server.RequestCount(), 0u);
}

// The request and token are taken by value so that they live in the coroutine frame across the
// await. The out pointer is borrowed: its target must outlive the task, and it stays unset when
// the await throws.
Task<void> AwaitResponse(WebRequest request, CancellationToken token, std::optional<WebResponse>* out) {
    *out = co_await request.Send(token);
}

TEST_F(WebRequestTest, AwaitingResumesWithTheAnswerAndCancellingAbortsTheTransfer) {
    TestHttpServer server;
    server.Script("GET", "/fast", {TestHttpReply(200, "ok")});
    TestHttpReply slow;
    slow.delay = std::chrono::seconds(5);
    server.Script("GET", "/slow", {slow});

    std::optional<WebResponse> fast;
    TaskHandle<void> fastTask = Start(AwaitResponse(WebRequest::Get(server.BaseUrl() + "fast"), {}, &fast));
    ASSERT_TRUE(StepUntil([&] { return fastTask.IsDone(); }));
    fastTask.Result();
    EXPECT_EQ(fast->body, "ok");

    CancellationTokenSource source;
    std::optional<WebResponse> never;
    WebRequest slowRequest = WebRequest::Get(server.BaseUrl() + "slow");
    TaskHandle<void> slowTask = Start(AwaitResponse(slowRequest, source.Token(), &never));
    // The count is 2 with the fast request included, so the slow one has reached the server and
    // the cancel meets a transfer under way.
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 2; }));
    source.Cancel();
    // No step is run after Cancel: the task, the in-flight count and the response must all have
    // changed inside that call.
    EXPECT_TRUE(slowTask.IsCanceled());
    EXPECT_EQ(WebRequests::InFlightCount(), 0u);
    EXPECT_EQ(slowRequest.Response().error, "Request aborted");
    EXPECT_THROW(slowRequest.Send([](const WebResponse&) {}), std::logic_error) << "a request is sent once";
}

TEST_F(WebRequestTest, ResetDropsRequestsInFlightWithoutAnsweringThem) {
    TestHttpServer server;
    TestHttpReply slow;
    slow.delay = std::chrono::seconds(5);
    server.Script("GET", "/slow", {slow});
    int answers = 0;
    WebRequest request = WebRequest::Get(server.BaseUrl() + "slow");
    request.Send([&answers](const WebResponse&) { ++answers; });
    // Gives the pump a frame with the request in flight before the reset; the 5 s delay keeps the
    // reply from arriving first.
    Step();
    WebRequests::Reset();
    // A further frame gives a wrongly kept callback the chance to run, which would raise the count
    // above 0.
    Step();
    EXPECT_EQ(answers, 0);
    // Done here means only that the request is over, not that its callback was called.
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(WebRequests::InFlightCount(), 0u);
}

TEST_F(WebRequestTest, HeadersCannotSmuggleInLinesAndSentRequestsStayAsSent) {
    // Nothing has to listen on this port, as the test runs no frame after sending.
    WebRequest request = WebRequest::Get("http://127.0.0.1:1/");
    // Written out as it stands, this value would become a second header line, "X-Admin: yes".
    EXPECT_THROW(request.SetRequestHeader("X-Id", "1\r\nX-Admin: yes"), std::invalid_argument);
    EXPECT_THROW(request.SetRequestHeader("X Id", "1"), std::invalid_argument);
    EXPECT_THROW(request.SetRequestHeader("", "1"), std::invalid_argument);
    request.SetRequestHeader("Authorization", "a");
    // Differs from the line above only in case, so it replaces that value; the lookup below uses a
    // third spelling and must find b.
    request.SetRequestHeader("authorization", "b");
    EXPECT_EQ(request.GetRequestHeader("AUTHORIZATION"), "b");
    EXPECT_THROW(WebRequest("DELETE", "http://127.0.0.1/"), std::invalid_argument);
    EXPECT_THROW(WebRequest::Head("http://127.0.0.1/").SetBody("x"), std::invalid_argument);
    request.SetTimeout(-1.0);
    EXPECT_EQ(request.Timeout(), WebRequest::kDefaultTimeoutSeconds);
    // The request counts as sent as soon as this returns, so the change below is refused without a
    // frame in between.
    request.Send([](const WebResponse&) {});
    EXPECT_THROW(request.SetBody("late"), std::logic_error);
}

}  // namespace
}  // namespace engine
