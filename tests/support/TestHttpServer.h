#pragma once
// A real HTTP server on 127.0.0.1 for tests, on a port of its own (port 0), plain or TLS. TLS
// uses a certificate made for this server alone, for the IP 127.0.0.1 only; CertificatePath()
// is the CA file that trusts it. Routes answer by handler or by a script of replies, and every
// request received is recorded. Handlers run on the server's threads.
//
// cpp-httplib never reads the body of a GET, so RawHttpRecorder below is there for a test that
// must see a GET's body on the wire.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/TempDir.h"

namespace httplib {
class Server;
}

namespace testsupport {

struct TestHttpRequest {
    std::string method;
    std::string path;  // without the query
    std::string body;
    std::multimap<std::string, std::string> headers;

    // The first value of the header, or empty; names compare without regard to case.
    std::string Header(const std::string& name) const;
};

struct TestHttpReply {
    TestHttpReply(int status = 200, std::string body = {}) : status(status), body(std::move(body)) {}

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // Waited before answering; a stopping server cuts it short.
    std::chrono::milliseconds delay{0};
    // Sends the status line and headers, then closes the connection before the body.
    bool dropConnection = false;
};

class TestHttpServer {
public:
    enum class Transport { Plain, Tls };
    using Handler = std::function<TestHttpReply(const TestHttpRequest&)>;

    explicit TestHttpServer(Transport transport = Transport::Plain);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return _port; }
    // "http://127.0.0.1:<port>/" or "https://...", ending in a slash.
    std::string BaseUrl() const;
    // The server's certificate, to name as the CA bundle (TLS only; empty otherwise).
    const std::filesystem::path& CertificatePath() const { return _certificate; }

    // Routes by method and exact path; a route set again replaces the old one. HEAD is served
    // by the GET route. Unrouted requests get 404.
    void Route(const std::string& method, const std::string& path, Handler handler);
    // Answers the route's requests with the replies in order, repeating the last one.
    void Script(const std::string& method, const std::string& path, std::vector<TestHttpReply> replies);

    std::vector<TestHttpRequest> Requests() const;
    std::size_t RequestCount() const;

private:
    TestHttpReply Dispatch(const TestHttpRequest& request);
    void Wait(std::chrono::milliseconds delay);

    TempDir _folder;
    std::filesystem::path _certificate;
    std::unique_ptr<httplib::Server> _server;
    std::thread _listener;
    int _port = 0;
    bool _tls = false;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::map<std::pair<std::string, std::string>, Handler> _routes;
    std::vector<TestHttpRequest> _requests;
};

// Accepts connections on 127.0.0.1, keeps each request's bytes exactly as they arrived
// (headers and a Content-Length body) and answers 200 with an empty body.
class RawHttpRecorder {
public:
    RawHttpRecorder();
    ~RawHttpRecorder();
    RawHttpRecorder(const RawHttpRecorder&) = delete;
    RawHttpRecorder& operator=(const RawHttpRecorder&) = delete;

    std::string BaseUrl() const;
    std::vector<std::string> Requests() const;

private:
    void Serve();

    int _socket = -1;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
    bool _stopping = false;
};

// Steps the engine, with a short real pause between frames so the server's threads get on,
// until `done` holds or `limit` of real time has passed. Returns `done()`.
bool StepUntil(engine::Engine& engine, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace testsupport
