#pragma once
// The account service's records: users, their identities (anonymous, e-mail), auth sessions
// and user sessions. Tokens are kept as fingerprints (SecretToken) and passwords as salted
// hashes (PasswordHash); what a caller is handed is never stored as is.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"

namespace server {

struct StoredIdentity {
    std::string id;
    std::string userId;  // empty for an e-mail identity signed up but not linked yet
    std::string type;    // "ANONYMOUS" or "EMAIL"
    std::string key;     // the e-mail address in lower case, or the anonymous identity's id
    std::string secret;  // the password hash or the token fingerprint
    std::string linkedAt;
};

struct StoredAuthSession {
    std::string id;
    std::string userId;
    std::string identityType;
    std::string identityKey;
};

// A session just opened: its record and the token handed out once.
struct IssuedSession {
    std::string id;
    std::string token;
};

class AccountStore {
public:
    explicit AccountStore(Database& database);

    // A new user with a new anonymous identity; answers the identity's token.
    std::string CreateAnonymousIdentity();
    std::optional<StoredIdentity> FindAnonymousIdentity(const std::string& token);

    std::optional<StoredIdentity> FindEmailIdentity(const std::string& email);
    // False when the address is taken (by any identity, linked or not).
    bool AddEmailIdentity(const std::string& email, const std::string& passwordHash, const std::string& userId);
    void LinkIdentity(const std::string& identityId, const std::string& userId);
    // A user for an e-mail identity that has none yet; answers the user's id.
    std::string GiveIdentityAUser(const std::string& identityId);
    std::vector<StoredIdentity> IdentitiesOf(const std::string& userId);

    IssuedSession CreateAuthSession(const StoredIdentity& identity);
    std::optional<StoredAuthSession> FindAuthSessionByToken(const std::string& token);
    std::optional<StoredAuthSession> FindAuthSessionById(const std::string& id);
    // A new token for the auth session of `token`, which stops working; empty when unknown.
    std::optional<std::string> ReissueAuthToken(const std::string& token);

    IssuedSession CreateUserSession(const StoredAuthSession& authSession, std::int64_t lifetimeSeconds);
    // The user of an unexpired user token.
    std::optional<std::string> UserForToken(const std::string& token);
    // Whether the user holds an unexpired user session.
    bool HasLiveSession(const std::string& userId);

private:
    std::string NewUser();
    std::optional<StoredIdentity> FindIdentity(const char* sql, const std::string& value);

    Database& _database;
};

// Seconds since the epoch, as the stores stamp their records.
std::int64_t NowSeconds();
// ISO 8601 UTC of a time stamp.
std::string FormatTime(std::int64_t seconds);

}  // namespace server
