#pragma once
// The local stand-in for the remote services, in one HTTP server: the account service, the
// game backend (with the store stand-in's transaction ids), the remote texts, the analytics
// web service, the lobby and the web-store catalogue. Its records live in one SQLite file in
// the data folder, so a server started again on the same folder carries on where it stopped.
// Tests run it in-process on 127.0.0.1 with port 0; tessaly-server runs it as a program.

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/AccountStore.h"
#include "server/Database.h"
#include "server/FaultSwitches.h"
#include "server/GameStore.h"
#include "server/RequestLog.h"
#include "server/Router.h"
#include "server/ServerSettings.h"

namespace httplib {
class Server;
}

namespace server {

class LocalServices {
public:
    // Opens the database in settings.dataDir (made when missing). Throws std::runtime_error
    // when the folder or the database cannot be made.
    explicit LocalServices(ServerSettings settings);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Listens on host:port (0 picks a free port) on a thread of its own and answers the port.
    // Throws std::invalid_argument for a host that is not a loopback address (the answers go
    // in plain http), std::runtime_error when it cannot listen.
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    // Ends held answers at once and waits for the server's threads; Start again is not allowed.
    void Stop();

    int Port() const { return _port; }
    // "http://<host>:<port>", without a trailing slash.
    std::string BaseUrl() const;

    FaultSwitches& Faults() { return _faults; }
    RequestLog& Requests() { return _requests; }
    AccountStore& Accounts() { return _accounts; }
    GameStore& Games() { return _games; }
    const ServerSettings& Settings() const { return _settings; }

private:
    ServerSettings _settings;
    Database _database;
    AccountStore _accounts;
    GameStore _games;
    FaultSwitches _faults;
    RequestLog _requests;
    std::unique_ptr<httplib::Server> _http;
    // The routes' handlers call back into it for the whole life of the server.
    Router _router;
    std::thread _listener;
    std::string _host;
    int _port = 0;
};

}  // namespace server
