/*
 * Runs the backend services inside the test process on a loopback port and talks to them over HTTP
 * as a client would. Both constructors settle on a data folder, a temporary one when none is
 * given, and then open the services. Restarting keeps the settings and the folder but may change
 * the port, so addresses handed out earlier, including those written into the engine settings,
 * must be set again. The sign-in and transaction helpers chain real requests and throw when a
 * reply lacks the expected member.
 */
#include "tests/support/LocalServer.h"

#include <httplib.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "server/RequestSignature.h"

namespace testsupport {
namespace {

// Called while _settings is being initialised and fills _folder through the reference, so _folder
// must be declared before _settings in the class.
server::ServerSettings WithFolder(std::optional<TempDir>& folder, std::filesystem::path dataDir) {
    if (dataDir.empty()) {
        folder.emplace();
        dataDir = folder->Path();
    }
    server::ServerSettings settings = server::ServerSettings::FromSettings(dataDir);
    settings.textsDir = dataDir / "texts";
    return settings;
}

std::string Json(const std::string& body, const char* member) {
    // Parsing without exceptions turns malformed or empty text into a value that is not an object,
    // so a failed request ends in the same error as a missing member.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_object() || !parsed.contains(member) || !parsed[member].is_string()) {
        throw std::runtime_error(std::string("LocalServer: no \"") + member + "\" in " + body);
    }
    return parsed[member].get<std::string>();
}

}  // namespace

LocalServer::LocalServer(std::filesystem::path dataDir) : _settings(WithFolder(_folder, std::move(dataDir))) {
    Open();
}

LocalServer::LocalServer(server::ServerSettings settings) : _settings(std::move(settings)) {
    // Settings that name a data folder are kept whole, textsDir included; both paths are replaced
    // only when dataDir is empty.
    if (_settings.dataDir.empty()) {
        _folder.emplace();
        _settings.dataDir = _folder->Path();
        _settings.textsDir = _settings.dataDir / "texts";
    }
    Open();
}

void LocalServer::Open() {
    _services = std::make_unique<server::LocalServices>(_settings);
    // Port 0 lets the system pick a free port, so servers can run side by side.
    _services->Start("127.0.0.1", 0);
}

void LocalServer::Restart() {
    // The old services must be gone before Open() builds new ones. Assigning over the pointer
    // would construct the second set while the first still held the same data folder.
    _services.reset();
    Open();
}

void LocalServer::PointSettingsHere() const {
    std::string base = BaseUrl();
    engine::Settings::Set("account.base_url", base);
    engine::Settings::Set("game_backend.base_url", base);
    engine::Settings::Set("lobby.host", base);
    engine::Settings::Set("localization.base_url", base + "/texts/");
    engine::Settings::Set("analytics.web_base_url", base + "/analytics/");
    engine::Settings::Set("webstore.base_url", base + "/webstore/");
    engine::Settings::Set("store.issuer_url", base);
}

LocalAnswer LocalServer::Send(const std::string& method, const std::string& target, const std::string& body,
                              const std::multimap<std::string, std::string>& headers, int timeoutSeconds) const {
    httplib::Client client("127.0.0.1", Port());
    client.set_read_timeout(timeoutSeconds, 0);
    client.set_connection_timeout(timeoutSeconds, 0);
    client.set_tcp_nodelay(true);
    httplib::Headers sent(headers.begin(), headers.end());
    std::string contentType = "application/json";
    // A method other than GET, HEAD or PUT is sent as a POST.
    httplib::Result result = method == "GET"    ? client.Get(target, sent)
                             : method == "HEAD" ? client.Head(target, sent)
                             : method == "PUT"  ? client.Put(target, sent, body, contentType)
                                                : client.Post(target, sent, body, contentType);
    LocalAnswer answer;
    // Without a response nothing is thrown; the caller gets LocalAnswer's defaults.
    if (result) {
        answer.status = result->status;
        answer.body = result->body;
        answer.headers.insert(result->headers.begin(), result->headers.end());
    }
    return answer;
}

LocalAnswer LocalServer::SendSigned(const std::string& method, const std::string& target, const std::string& body,
                                    const std::string& bearer) const {
    // "/v1/a?b=1" splits into "/v1/a" and "b=1". With no question mark, substr with npos keeps the
    // whole target as the path.
    std::size_t question = target.find('?');
    std::string path = target.substr(0, question);
    std::string query = question == std::string::npos ? std::string() : target.substr(question + 1);
    server::RequestSignature signature(Settings().applicationSecret, Settings().signingLabel);
    std::multimap<std::string, std::string> headers{
        {"x-ostx-application-key", Settings().applicationKey},
        {"x-ostx-signature", signature.Compute(method, path, query, method == "GET" ? "" : body)}};
    if (!bearer.empty()) {
        headers.emplace("Authorization", "Bearer " + bearer);
    }
    return Send(method, target, body, headers);
}

// Each reply feeds the next request: the identity token buys an authToken, and that buys the
// userToken returned here.
std::string LocalServer::SignIn() const {
    LocalAnswer identity = SendSigned("POST", "/v1/identity/anonymous/sign-up", R"({"deviceInfo":{}})");
    nlohmann::json credentials = {{"identityProvider", "OSTREL"},
                                  {"credentials", {{"type", "TOKEN"}, {"token", Json(identity.body, "token")}}}};
    LocalAnswer auth = SendSigned("POST", "/v1/auth/sessions", credentials.dump());
    nlohmann::json session = {{"authToken", Json(auth.body, "authToken")}};
    return Json(SendSigned("POST", "/v1/users/sessions", session.dump()).body, "userToken");
}

std::string LocalServer::IssueTransaction(const std::string& sku) const {
    nlohmann::json body = {{"sku", sku}};
    LocalAnswer answer =
        Send("POST", "/store/v1/transactions", body.dump(), {{"x-store-issuer-key", Settings().storeIssuerKey}});
    return Json(answer.body, "transactionId");
}

}  // namespace testsupport
