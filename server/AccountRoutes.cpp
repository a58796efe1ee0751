// Answers the account client's ten operations: anonymous sign-up, e-mail sign-up, password
// reset, e-mail credential link, auth session by token or by e-mail, user session, auth session
// look-up, identities list and auth token reissue. Every request carries the application key
// in "x-ostx-application-key" and the chain signature in "x-ostx-signature" over the verb, the
// path and query as sent, the body (zero bytes for "{}" and for a GET) and the signing label.
// Refusals are the service's error record {"statusCode", "status", "description"}; a refused
// signature or key, an unknown token and a wrong password answer 401.
#include "server/Routes.h"

#include <optional>
#include <regex>

#include "server/AccountStore.h"
#include "server/JsonBody.h"
#include "server/PasswordHash.h"
#include "server/RequestSignature.h"
#include "server/Router.h"
#include "server/SecretToken.h"
#include "server/ServerSettings.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

// The limit counts bytes, because Password compares it with std::string::size. The refusal message
// there spells the number out, so the two must change together.
constexpr std::size_t kMaxPasswordLength = 1024;

// Turns each signed request into calls on AccountStore and a JSON answer; accounts and sessions
// live in the store, not here.
class AccountService {
public:
    AccountService(AccountStore& accounts, const ServerSettings& settings)
        : _accounts(accounts), _settings(settings), _signature(settings.applicationSecret, settings.signingLabel) {}

    using Route = HttpReply (AccountService::*)(const HttpRequest&);

    // The route behind the application key and signature checks.
    HttpReply Handle(Route route, const HttpRequest& request) {
        // Runs before the route, so the handlers can rely on the key and signature having been
        // checked, and a refused request never reaches the body parser.
        if (std::optional<HttpReply> refusal = Refusal(request)) {
            return *refusal;
        }
        return (this->*route)(request);
    }

    HttpReply AnonymousSignUp(const HttpRequest& request);
    HttpReply EmailSignUp(const HttpRequest& request);
    HttpReply ResetPassword(const HttpRequest& request);
    HttpReply LinkCredential(const HttpRequest& request);
    HttpReply CreateAuthSession(const HttpRequest& request);
    HttpReply CreateUserSession(const HttpRequest& request);
    HttpReply GetAuthSession(const HttpRequest& request);
    HttpReply GetIdentities(const HttpRequest& request);
    HttpReply ReissueAuthToken(const HttpRequest& request);

private:
    std::optional<HttpReply> Refusal(const HttpRequest& request) const;
    std::optional<StoredIdentity> SignIn(const JsonBody& credentials);
    HttpReply AuthSessionAnswer(const StoredIdentity& identity);

    AccountStore& _accounts;
    const ServerSettings& _settings;
    RequestSignature _signature;
};

HttpReply Unauthorized(const std::string& status, const std::string& description) {
    return HttpReply::Error(401, status, description);
}

void CheckDeviceInfo(const JsonBody& body) {
    if (body.Has("deviceInfo")) {
        body.Object("deviceInfo");
    }
}

// Returns the address as typed; AccountStore folds its case when it stores or looks it up. The
// domain needs a dot and an ending of two or more letters, so a domain of x.org passes while x and
// x.c throw.
std::string Email(const JsonBody& body) {
    static const std::regex kPattern(R"(^[a-zA-Z0-9+._-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$)");
    std::string email = body.Text("email");
    if (email.size() > 254 || !std::regex_match(email, kPattern)) {
        throw BadRequest("\"email\" is not an e-mail address");
    }
    return email;
}

// Used for sign-up, linking and sign-in alike, so PasswordHash gets between 1 and 1024 bytes.
// Lowering the limit would also shut out accounts whose password is already longer.
std::string Password(const JsonBody& body) {
    std::string password = body.Text("password");
    if (password.empty() || password.size() > kMaxPasswordLength) {
        throw BadRequest("\"password\" must hold 1 to 1024 characters");
    }
    return password;
}

HttpReply Taken() {
    return HttpReply::Error(409, "EMAIL_ALREADY_REGISTERED", "This e-mail is already registered");
}

// An empty result lets the request through. The key is checked before the signature, so a request
// with both wrong is told about the key.
std::optional<HttpReply> AccountService::Refusal(const HttpRequest& request) const {
    if (!SecretToken::Equal(request.Header("x-ostx-application-key"), _settings.applicationKey)) {
        return Unauthorized("INVALID_APPLICATION_KEY", "The application key is not known");
    }
    // A HEAD request is verified as if it were signed for GET. Path and query go in undecoded,
    // because decoding and encoding again could change the bytes the client signed.
    if (!_signature.Verify(request.method == "HEAD" ? "GET" : request.method, request.rawPath, request.rawQuery,
                           request.body, request.Header("x-ostx-signature"))) {
        return Unauthorized("INVALID_SIGNATURE", "The request signature does not match");
    }
    return std::nullopt;
}

// Makes a new user with one anonymous identity on each call. The store keeps a fingerprint of the
// token, so a lost token cannot be read back. No session is opened yet; the client presents the
// token to CreateAuthSession for that.
HttpReply AccountService::AnonymousSignUp(const HttpRequest& request) {
    CheckDeviceInfo(JsonBody::Parse(request.body));
    Json answer;
    answer["token"] = _accounts.CreateAnonymousIdentity();
    return HttpReply::Json(200, answer);
}

HttpReply AccountService::EmailSignUp(const HttpRequest& request) {
    JsonBody body = JsonBody::Parse(request.body);
    CheckDeviceInfo(body);
    std::string email = Email(body);
    std::string password = Password(body);
    // The empty user id leaves the identity without a user until it is linked or first signs in.
    // The insert itself decides whether the address is free, so of two simultaneous sign-ups one
    // gets the 409. Hashing is done before the call, outside the database lock.
    if (!_accounts.AddEmailIdentity(email, PasswordHash::Create(password), "")) {
        return Taken();
    }
    Json answer;
    answer["success"] = true;
    answer["status"] = "CREATED";
    answer["description"] = "";
    return HttpReply::Json(200, answer);
}

// The same answer whether or not the address is known, so nobody learns who has an account.
HttpReply AccountService::ResetPassword(const HttpRequest& request) {
    JsonBody body = JsonBody::Parse(request.body);
    CheckDeviceInfo(body);
    Email(body);
    Json answer;
    answer["error"] = "";
    return HttpReply::Json(200, answer);
}

// Attaches an e-mail identity to the user of the bearer token and opens an auth session for it. An
// unknown address is registered on the spot with the given password; a known one must be unowned
// or already this user's, and the password must match. Repeating a successful link succeeds again
// with a new session.
HttpReply AccountService::LinkCredential(const HttpRequest& request) {
    std::optional<std::string> userId = _accounts.UserForToken(request.BearerToken());
    if (!userId) {
        return Unauthorized("INVALID_USER_TOKEN", "The user session is not valid");
    }
    JsonBody credentials = JsonBody::Parse(request.body).Object("credentials");
    if (credentials.Text("type") != "EMAIL") {
        throw BadRequest("\"credentials\" must be of type EMAIL");
    }
    std::string email = Email(credentials);
    std::string password = Password(credentials);
    std::optional<StoredIdentity> identity = _accounts.FindEmailIdentity(email);
    if (!identity) {
        if (!_accounts.AddEmailIdentity(email, PasswordHash::Create(password), *userId)) {
            return Taken();
        }
        // AddEmailIdentity reports just success, so the row is read back: the session needs its
        // type and lowercased key.
        identity = _accounts.FindEmailIdentity(email);
    } else if (!identity->userId.empty() && identity->userId != *userId) {
        // Ownership is settled before the password, so another user's address gives 409 even with
        // the right password.
        return Taken();
    } else if (!PasswordHash::Verify(password, identity->secret)) {
        return Unauthorized("INVALID_CREDENTIALS", "The e-mail or password is wrong");
    } else if (identity->userId.empty()) {
        _accounts.LinkIdentity(identity->id, *userId);
        // LinkIdentity changes the database row alone; without this line the session would be
        // created with an empty user id.
        identity->userId = *userId;
    }
    return AuthSessionAnswer(*identity);
}

std::optional<StoredIdentity> AccountService::SignIn(const JsonBody& credentials) {
    std::string type = credentials.Text("type");
    if (type == "TOKEN") {
        return _accounts.FindAnonymousIdentity(credentials.Text("token"));
    }
    if (type != "EMAIL") {
        throw BadRequest("\"credentials\" must be of type TOKEN or EMAIL");
    }
    std::optional<StoredIdentity> identity = _accounts.FindEmailIdentity(Email(credentials));
    // The lookup result must be tested first, since the secret is read through it.
    if (!identity || !PasswordHash::Verify(Password(credentials), identity->secret)) {
        return std::nullopt;
    }
    // An address that was signed up but never linked has no user yet, and an auth session row
    // requires one. Anonymous identities get theirs on creation.
    if (identity->userId.empty()) {
        identity->userId = _accounts.GiveIdentityAUser(identity->id);
    }
    return identity;
}

HttpReply AccountService::CreateAuthSession(const HttpRequest& request) {
    JsonBody body = JsonBody::Parse(request.body);
    CheckDeviceInfo(body);
    if (body.Text("identityProvider") != "OSTREL") {
        throw BadRequest("\"identityProvider\" must be OSTREL");
    }
    std::optional<StoredIdentity> identity = SignIn(body.Object("credentials"));
    if (!identity) {
        return Unauthorized("INVALID_CREDENTIALS", "The credentials were not accepted");
    }
    return AuthSessionAnswer(*identity);
}

// The identity must already have a user. Each call opens another session and leaves earlier ones
// valid. The "identity" field carries the key: the lowercased address for EMAIL, the identity's
// own record id for ANONYMOUS.
HttpReply AccountService::AuthSessionAnswer(const StoredIdentity& identity) {
    IssuedSession session = _accounts.CreateAuthSession(identity);
    Json answer;
    answer["userId"] = identity.userId;
    answer["sessionId"] = session.id;
    answer["identity"] = identity.key;
    answer["identityType"] = identity.type;
    answer["authToken"] = session.token;
    return HttpReply::Json(200, answer);
}

// Trades an auth token for a bearer token with a limited lifetime. The auth token is not used up,
// so the client can come back with it for a new user session until it is reissued.
HttpReply AccountService::CreateUserSession(const HttpRequest& request) {
    JsonBody body = JsonBody::Parse(request.body);
    CheckDeviceInfo(body);
    std::optional<StoredAuthSession> authSession = _accounts.FindAuthSessionByToken(body.Text("authToken"));
    if (!authSession) {
        return Unauthorized("INVALID_AUTH_TOKEN", "The auth token is not valid");
    }
    IssuedSession session = _accounts.CreateUserSession(*authSession, _settings.userTokenSeconds);
    Json answer;
    answer["userId"] = authSession->userId;
    answer["sessionId"] = session.id;
    answer["authSessionId"] = authSession->id;
    answer["userToken"] = session.token;
    answer["countryByIp"] = _settings.countryByIp;
    return HttpReply::Json(200, answer);
}

HttpReply AccountService::GetAuthSession(const HttpRequest& request) {
    std::optional<StoredAuthSession> session = _accounts.FindAuthSessionById(request.pathParameters.at(0));
    if (!session) {
        return HttpReply::Error(404, "NOT_FOUND", "No such auth session");
    }
    Json answer;
    answer["userId"] = session->userId;
    answer["identityType"] = session->identityType;
    answer["identityKey"] = session->identityKey;
    return HttpReply::Json(200, answer);
}

HttpReply AccountService::GetIdentities(const HttpRequest& request) {
    std::optional<std::string> userId = _accounts.UserForToken(request.BearerToken());
    if (!userId) {
        return Unauthorized("INVALID_USER_TOKEN", "The user session is not valid");
    }
    // Starts as an array so that a user without identities gives [] instead of null.
    Json list = Json::array();
    for (const StoredIdentity& identity : _accounts.IdentitiesOf(*userId)) {
        Json entry;
        entry["type"] = identity.type;
        entry["key"] = identity.key;
        entry["linkedAt"] = identity.linkedAt;
        entry["provider"] = "OSTREL";
        // Derived from the type on each request; the store keeps no validation state.
        entry["validationStatus"] = identity.type == "EMAIL" ? "NOT_VALIDATED" : "VALIDATED";
        list.push_back(std::move(entry));
    }
    return HttpReply::Json(200, list);
}

// Swaps the token of an existing auth session. The old token stops working at once, while the
// session id and the user sessions already opened from it stay as they are.
HttpReply AccountService::ReissueAuthToken(const HttpRequest& request) {
    std::optional<std::string> token = _accounts.ReissueAuthToken(JsonBody::Parse(request.body).Text("authToken"));
    if (!token) {
        return Unauthorized("INVALID_AUTH_TOKEN", "The auth token is not valid");
    }
    Json answer;
    answer["authToken"] = *token;
    return HttpReply::Json(200, answer);
}

}  // namespace

// Both references are kept for later requests, so the store and the settings must outlive the
// router's handlers.
void AddAccountRoutes(Router& router, AccountStore& accounts, const ServerSettings& settings) {
    // Shared by the route handlers, which live as long as the router's server.
    auto service = std::make_shared<AccountService>(accounts, settings);
    auto add = [&router, service](const char* method, const char* path, AccountService::Route route) {
        router.Add(method, path,
                   [service, route](const HttpRequest& request) { return service->Handle(route, request); });
    };
    add("POST", "/v1/identity/anonymous/sign-up", &AccountService::AnonymousSignUp);
    add("POST", "/v1/identity/email/sign-up", &AccountService::EmailSignUp);
    add("POST", "/v1/identity/email/reset-password", &AccountService::ResetPassword);
    add("POST", "/v1/users/credentials/link", &AccountService::LinkCredential);
    add("POST", "/v1/auth/sessions/ztqm/token", &AccountService::ReissueAuthToken);
    add("POST", "/v1/auth/sessions", &AccountService::CreateAuthSession);
    add("POST", "/v1/users/sessions", &AccountService::CreateUserSession);
    add("GET", "/v1/users/identities", &AccountService::GetIdentities);
    add("GET", "/v1/auth/sessions/{authSession}", &AccountService::GetAuthSession);
}

}  // namespace server
