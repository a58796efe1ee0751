/*
 * Runs two loopback servers for tests and a helper that steps the engine while they answer. In
 * TestHttpServer one catch-all handler records the request, lets Dispatch find a reply, waits out
 * its delay and writes it; the routes, the recorded requests and the stop flag share one mutex,
 * which is released before a route's handler runs. RawHttpRecorder works on a bare socket with a
 * single thread, storing the bytes it read before it replies. Both start their threads in the
 * constructor and join them in the destructor.
 */
#include "tests/support/TestHttpServer.h"

#include <arpa/inet.h>  // inet_pton, htons
#include <httplib.h>
#include <netinet/in.h>  // sockaddr_in
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>  // close

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace testsupport {
namespace {

bool SameName(const std::string& a, const std::string& b) {
    // The four-iterator form makes names of different length unequal instead of reading past the
    // shorter one. The unsigned char parameters matter, since tolower is undefined for negative
    // values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("TestHttpServer: " + what);
}

void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate stands as both issuer and subject, as it signs itself. The "hash" value is
    // computed from the subject's public key, so the key must be set on the certificate before
    // that extension is added.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr || X509_add_ext(certificate, extension, -1) != 1) {
        Fail(std::string("certificate extension ") + value);
    }
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

template <class Write>
void WritePem(const std::filesystem::path& path, Write write) {
    // The BIO is freed before the result is checked, so the file is flushed and closed on either
    // path; BIO_free accepts null when the open failed.
    BIO* file = BIO_new_file(path.c_str(), "w");
    bool written = file != nullptr && write(file) == 1;
    BIO_free(file);
    if (!written) {
        Fail("cannot write " + path.string());
    }
}

// A self-signed certificate for 127.0.0.1 that is its own CA, so the client can be told to
// trust exactly it.
void MakeCertificate(const std::filesystem::path& certificatePath, const std::filesystem::path& keyPath) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    if (!key || !certificate) {
        Fail("no key or certificate");
    }
    X509* cert = certificate.get();
    // Versions count from zero, so 2 means X.509 v3, the version that allows the extensions added
    // below.
    X509_set_version(cert, 2);
    unsigned char serial[8] = {};
    RAND_bytes(serial, sizeof serial);
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert));
    BN_free(number);
    // Valid from one hour ago to 24 hours ahead, which leaves room for a clock that runs slightly
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer equal to subject is what makes the certificate self-signed; the name must be filled
    // in first, because it is copied here.
    X509_set_issuer_name(cert, name);
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    AddExtension(cert, NID_subject_key_identifier, "hash");
    // Signing comes after every field and extension is set, since the signature covers them all.
    // The call returns the signature's size, or 0 on failure.
    if (X509_sign(cert, key.get(), EVP_sha256()) == 0) {
        Fail("cannot sign the certificate");
    }
    WritePem(certificatePath, [cert](BIO* file) { return PEM_write_bio_X509(file, cert); });
    WritePem(keyPath, [&key](BIO* file) {
        return PEM_write_bio_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
}

// Copies what tests look at, because httplib's request doesn't outlive the handler while the
// recorded one does. Repeated headers are all kept.
TestHttpRequest ToRequest(const httplib::Request& request) {
    TestHttpRequest copy;
    copy.method = request.method;
    copy.path = request.path;
    copy.body = request.body;
    for (const auto& [name, value] : request.headers) {
        copy.headers.emplace(name, value);
    }
    return copy;
}

void WriteReply(const TestHttpReply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) {
        response.set_header(name, value);
    }
    if (reply.dropConnection) {
        // A provider that gives up makes the server close the connection after the headers.
        response.set_content_provider(reply.body.size() + 1, reply.contentType,
                                      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }
    response.set_content(reply.body, reply.contentType);
}

}  // namespace

std::string TestHttpRequest::Header(const std::string& name) const {
    // A linear scan, because the multimap orders its keys with regard to case and a lookup would
    // miss "content-type" when "Content-Type" was sent.
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) {
            return value;
        }
    }
    return {};
}

TestHttpServer::TestHttpServer(Transport transport) : _tls(transport == Transport::Tls) {
    if (_tls) {
        _certificate = _folder.Path() / "server-cert.pem";
        std::filesystem::path key = _folder.Path() / "server-key.pem";
        // Both PEM files must be on disk before the SSLServer is built, as its constructor loads
        // them.
        MakeCertificate(_certificate, key);
        _server = std::make_unique<httplib::SSLServer>(_certificate.c_str(), key.c_str());
    } else {
        _server = std::make_unique<httplib::Server>();
    }
    if (!_server->is_valid()) {
        Fail("server not valid");
    }
    // One request per connection: a kept-alive connection would hold the server's stop until
    // its idle time-out ran out.
    _server->set_keep_alive_max_count(1);
    auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        TestHttpRequest received = ToRequest(request);
        {
            // Recorded before dispatch, so unrouted and still delayed requests count too. The lock
            // ends with this block because Dispatch takes the same non-recursive mutex.
            std::lock_guard lock(_mutex);
            _requests.push_back(received);
        }
        TestHttpReply reply = Dispatch(received);
        Wait(reply.delay);
        WriteReply(reply, response);
    };
    _server->Get(".*", handle);
    _server->Post(".*", handle);
    _server->Put(".*", handle);
    _server->Patch(".*", handle);
    _server->Delete(".*", handle);
    _server->Options(".*", handle);
    // Binding happens here, not on the listener thread, so the port is known and a failure can be
    // thrown to the test.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        Fail("cannot bind to 127.0.0.1");
    }
    _listener = std::thread([this] { _server->listen_after_bind(); });
    // Waits for the listener to be running before the constructor returns, up to five seconds, so
    // that a stop() from the destructor finds a running server to end.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!_server->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TestHttpServer::~TestHttpServer() {
    {
        // The flag is set under the mutex Wait uses, so a delayed handler either sees it or gets
        // the wake-up. Waking the handlers before stop() lets the join finish without sitting out
        // their delays.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _server->stop();
    if (_listener.joinable()) {
        _listener.join();
    }
}

std::string TestHttpServer::BaseUrl() const {
    return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) + "/";
}

void TestHttpServer::Route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(_mutex);
    _routes[{method, path}] = std::move(handler);
}

void TestHttpServer::Script(const std::string& method, const std::string& path, std::vector<TestHttpReply> replies) {
    // An empty script would make size() - 1 below wrap around to a huge index.
    if (replies.empty()) {
        Fail("a script needs at least one reply");
    }
    // Dispatch copies the handler for each request, so the replies, position and lock are shared
    // by pointer; otherwise each copy would start the script over.
    auto script = std::make_shared<std::vector<TestHttpReply>>(std::move(replies));
    auto next = std::make_shared<std::size_t>(0);
    // Handlers run unlocked on the server's threads, so the script keeps its own lock.
    auto mutex = std::make_shared<std::mutex>();
    Route(method, path, [script, next, mutex](const TestHttpRequest&) {
        std::lock_guard lock(*mutex);
        // With three replies, the calls use index 0, 1, 2 and then stay at 2, as min(3, 2) is 2.
        std::size_t index = std::min(*next, script->size() - 1);
        ++*next;
        return (*script)[index];
    });
}

std::vector<TestHttpRequest> TestHttpServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::size_t TestHttpServer::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
}

TestHttpReply TestHttpServer::Dispatch(const TestHttpRequest& request) {
    Handler handler;
    {
        std::lock_guard lock(_mutex);
        auto found = _routes.find({request.method, request.path});
        if (found == _routes.end() && request.method == "HEAD") {
            found = _routes.find({"GET", request.path});
        }
        if (found == _routes.end()) {
            return TestHttpReply(404);
        }
        // The handler is copied out under the lock and called after it is released, so it may
        // itself call Route or Requests without deadlock, and replacing the route doesn't disturb
        // a call in progress.
        handler = found->second;
    }
    return handler(request);
}

void TestHttpServer::Wait(std::chrono::milliseconds delay) {
    std::unique_lock lock(_mutex);
    // Returns at once for a zero delay or when already stopping. The mutex is released during the
    // wait, so other requests go on.
    _wake.wait_for(lock, delay, [this] { return _stopping; });
}

RawHttpRecorder::RawHttpRecorder() : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    socklen_t length = sizeof address;
    // The conditions run in order and stop at the first failure. Port 0 lets the system choose,
    // and getsockname then writes the chosen port back into `address`.
    if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(_socket, 8) != 0 ||
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        Fail("raw recorder cannot listen on 127.0.0.1");
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
}

RawHttpRecorder::~RawHttpRecorder() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // Joined before the socket is closed, because Serve still polls and accepts on it until it
    // sees the flag.
    _thread.join();
    close(_socket);
}

std::string RawHttpRecorder::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/";
}

std::vector<std::string> RawHttpRecorder::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

namespace {

// The body length the headers declare; 0 without a Content-Length.
std::size_t BodyLength(const std::string& head) {
    std::string lower(head);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Searching from the line break matches the whole name, so "x-content-length" doesn't count.
    // The pattern is 17 characters long, and stoul skips the space after it.
    std::size_t at = lower.find("\r\ncontent-length:");
    return at == std::string::npos ? 0 : std::stoul(lower.substr(at + 17));
}

bool ReadableWithin(int socket, int milliseconds) {
    pollfd entry{socket, POLLIN, 0};
    // False on a time-out or an error. A closed peer also counts as readable, and recv then
    // reports it with 0.
    return poll(&entry, 1, milliseconds) == 1;
}

// One request, read until its headers and declared body are in; gives up after a quiet second.
std::string ReadRequest(int connection) {
    std::string bytes;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    while (ReadableWithin(connection, 1000)) {
        ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (headEnd == std::string::npos) {
            headEnd = bytes.find("\r\n\r\n");
        }
        // The 4 is the blank line's "\r\n\r\n". With headEnd at 60 and a declared length of 5, the
        // request is complete at 69 bytes.
        if (headEnd != std::string::npos && bytes.size() >= headEnd + 4 + BodyLength(bytes.substr(0, headEnd))) {
            break;
        }
    }
    return bytes;
}

}  // namespace

void RawHttpRecorder::Serve() {
    static constexpr std::string_view kReply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    while (true) {
        {
            std::lock_guard lock(_mutex);
            if (_stopping) {
                return;
            }
        }
        // Polls in 20 ms turns instead of blocking in accept, so the stop flag is looked at
        // regularly even when no client connects.
        if (!ReadableWithin(_socket, 20)) {
            continue;
        }
        int connection = accept(_socket, nullptr, nullptr);
        if (connection < 0) {
            continue;
        }
        std::string request = ReadRequest(connection);
        {
            // Stored before the reply goes out, so a client that has its answer can rely on
            // Requests() containing the request.
            std::lock_guard lock(_mutex);
            _requests.push_back(std::move(request));
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the test process.
        send(connection, kReply.data(), kReply.size(), MSG_NOSIGNAL);
        close(connection);
    }
}

bool StepUntil(engine::Engine& engine, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // `done` is checked before the deadline, so a condition already true takes no step, and the
    // last step's effect still counts after time has run out. A zero limit checks once and never
    // steps.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
