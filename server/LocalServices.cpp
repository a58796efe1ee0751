/*
 * Runs one HTTP server over one database and ties its lifetime to a single object. The constructor
 * opens the storage, configures the server and registers the routes; Start then binds a loopback
 * address and serves from its own thread. Stop ends that thread and also runs from the destructor.
 */
#include "server/LocalServices.h"

#include <arpa/inet.h>  // inet_pton
#include <httplib.h>
#include <netinet/tcp.h>  // TCP_NODELAY

#include <chrono>
#include <stdexcept>

#include "server/Routes.h"

namespace server {
namespace {

std::filesystem::path DatabaseFile(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is no error, so a restart reuses its database file.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot make the server's data folder " + folder.string() + ": " + error.message());
    }
    return folder / "services.sqlite";
}

// It speaks plain http with bearer tokens in the clear, so it listens on this machine only.
bool IsLoopbackAddress(const std::string& host) {
    in_addr v4{};
    in6_addr v6{};
    return host == "localhost" || (inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127) ||
           (inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6));
}

}  // namespace

// Members are built in the order the header declares them, so _settings is filled before dataDir
// is read from it, and the stores, faults and log exist before the router refers to them. Keep
// that order when adding members.
LocalServices::LocalServices(ServerSettings settings)
    : _settings(std::move(settings)),
      _database(DatabaseFile(_settings.dataDir)),
      _accounts(_database),
      _games(_database),
      _http(std::make_unique<httplib::Server>()),
      _router(*_http, _requests, _faults) {
    _http->set_payload_max_length(_settings.maxBodyBytes);
    // Bounded so that Stop does not wait long on a client's idle kept-alive connection.
    _http->set_keep_alive_timeout(1);
    _http->set_read_timeout(5);
    // Small answers on a kept-alive connection would otherwise wait out the peer's delayed ack.
    _http->set_socket_options([](socket_t socket) {
        // Setting this callback replaces the library's own, so address reuse has to be asked for
        // here as well. It lets a restarted server bind a port whose old connections are still
        // closing.
        int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    });
    // The routes are added before Start, and handlers keep references to these members, so they
    // must live as long as the server.
    AddAccountRoutes(_router, _accounts, _settings);
    AddProfileRoutes(_router, _accounts, _games);
    AddRewardRoutes(_router, _accounts, _games, _settings);
    AddPurchaseRoutes(_router, _accounts, _games, _settings);
    AddTextRoutes(_router, _settings);
    AddAnalyticsRoutes(_router, _games, _settings);
    AddLobbyRoutes(_router, _accounts, _settings);
    AddCatalogueRoutes(_router, _accounts, _settings);
}

LocalServices::~LocalServices() {
    Stop();
}

int LocalServices::Start(const std::string& host, int port) {
    if (_listener.joinable()) {
        throw std::logic_error("the local services are started once");
    }
    if (!IsLoopbackAddress(host)) {
        throw std::invalid_argument("the local services listen on this machine only, not on " + host);
    }
    _host = host;
    // Port 0 gives whichever port the system picked, while a fixed port gives itself or -1 when
    // binding fails.
    _port = port == 0 ? _http->bind_to_any_port(host) : (_http->bind_to_port(host, port) ? port : -1);
    if (_port <= 0) {
        throw std::runtime_error("the local services cannot listen on " + host + ":" + std::to_string(port));
    }
    // Binding is already done on the caller's thread, so a failure there could be thrown from
    // Start; the new thread only accepts connections.
    _listener = std::thread([this] { _http->listen_after_bind(); });
    // Waits for the accept loop to be running before the port is handed out, for at most five
    // seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!_http->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return _port;
}

void LocalServices::Stop() {
    // Held answers are released first, because the join below would otherwise wait for them.
    _faults.Release();
    _http->stop();
    // Without this test, joining before Start or a second time, as when the destructor follows an
    // explicit Stop, would throw.
    if (_listener.joinable()) {
        _listener.join();
    }
}

std::string LocalServices::BaseUrl() const {
    return "http://" + _host + ":" + std::to_string(_port);
}

}  // namespace server
