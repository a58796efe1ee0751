#pragma once
// The local services for a test: started in-process on 127.0.0.1 with a port of their own, over
// a data folder of the test's (a temporary one unless given), with the settings the game reads
// from config/settings.json. Talk to them with real HTTP; SignedClient speaks the account
// service's signed requests, and SignIn gives a user token to call the game backend with.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/LocalServices.h"
#include "server/ServerSettings.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// An answer as a test reads it: status 0 when the connection gave none.
struct LocalAnswer {
    int status = 0;
    std::string body;
    server::HttpHeaders headers;

    std::string Header(const std::string& name) const { return server::FindHeader(headers, name); }
};

class LocalServer {
public:
    // Settings from engine::Settings, the data folder replaced by `dataDir` (a temporary folder
    // of its own when empty).
    explicit LocalServer(std::filesystem::path dataDir = {});
    explicit LocalServer(server::ServerSettings settings);

    server::LocalServices& Services() { return *_services; }
    const server::ServerSettings& Settings() const { return _services->Settings(); }
    // "http://127.0.0.1:<port>", no trailing slash.
    std::string BaseUrl() const { return _services->BaseUrl(); }
    int Port() const { return _services->Port(); }
    const std::filesystem::path& DataDir() const { return _settings.dataDir; }

    // Stops, then starts again on the same folder (on a new port).
    void Restart();
    // Points the game's base addresses ("account.base_url", ...) at this server.
    void PointSettingsHere() const;

    // One plain request; `headers` go as given, the body only for POST and PUT.
    LocalAnswer Send(const std::string& method, const std::string& target, const std::string& body = {},
                     const std::multimap<std::string, std::string>& headers = {}, int timeoutSeconds = 5) const;
    // A request as the account client sends it: application key, signature over the target's
    // path and query and the body, bearer when a token is given.
    LocalAnswer SendSigned(const std::string& method, const std::string& target, const std::string& body = "{}",
                           const std::string& bearer = {}) const;
    // An anonymous account through the account service: answers its user token.
    std::string SignIn() const;
    // A transaction id issued by the store stand-in for the sku.
    std::string IssueTransaction(const std::string& sku) const;

private:
    void Open();

    std::optional<TempDir> _folder;
    server::ServerSettings _settings;
    std::unique_ptr<server::LocalServices> _services;
};

}  // namespace testsupport
