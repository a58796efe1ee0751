/*
 * Keeps users, their identities and their sessions in SQLite. An identity leads to an auth
 * session, and that to user sessions with an expiry. Tokens are handed to the caller in plain
 * once, on creation, while the tables hold fingerprints, so every token lookup fingerprints its
 * input first. The methods see to the database lock themselves, except NewUser, which expects its
 * caller to hold it.
 */
#include "server/AccountStore.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>

#include "server/SecretToken.h"

namespace server {
namespace {

// Runs whenever a store is constructed and leaves existing tables alone, so a column added here
// does not reach a database that already has the table. UNIQUE (type, key) keeps an e-mail address
// to one identity; user_id is NULL until an e-mail identity gets its user.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS identities (
  id TEXT PRIMARY KEY, user_id TEXT REFERENCES users(id), type TEXT NOT NULL, key TEXT NOT NULL,
  secret TEXT NOT NULL, linked_at TEXT NOT NULL DEFAULT '', UNIQUE (type, key));
CREATE INDEX IF NOT EXISTS identities_by_secret ON identities (type, secret);
CREATE TABLE IF NOT EXISTS auth_sessions (
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id), identity_type TEXT NOT NULL,
  identity_key TEXT NOT NULL, token TEXT NOT NULL UNIQUE, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS user_sessions (
  id TEXT PRIMARY KEY, auth_session_id TEXT NOT NULL REFERENCES auth_sessions(id),
  user_id TEXT NOT NULL REFERENCES users(id), token TEXT NOT NULL UNIQUE, expires_at INTEGER NOT NULL);
)";

// The order must match the positions in ReadIdentity. A missing user reads as '', which callers
// test with empty(). The trailing space lets a WHERE clause be appended.
constexpr const char* kIdentityColumns =
    "SELECT id, IFNULL(user_id, ''), type, key, secret, linked_at FROM identities ";

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

StoredIdentity ReadIdentity(const Statement& row) {
    return {row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4), row.Text(5)};
}

// Both auth session queries must select id, user, type and key in this order.
StoredAuthSession ReadAuthSession(const Statement& row) {
    return {row.Text(0), row.Text(1), row.Text(2), row.Text(3)};
}

// Record ids are random as well: they are shown to clients and must not be guessable.
std::string NewId() {
    return SecretToken::Create().substr(0, 32);
}

}  // namespace

// Wall-clock time, because the values are stored and compared again after a restart.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// UTC in a fixed width: 0 gives "1970-01-01T00:00:00Z", and sorting the text sorts by time, as
// IdentitiesOf relies on.
std::string FormatTime(std::int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

AccountStore::AccountStore(Database& database) : _database(database) {
    auto lock = _database.Lock();
    _database.Execute(kSchema);
}

std::string AccountStore::NewUser() {
    std::string id = NewId();
    Statement(_database, "INSERT INTO users (id, created_at) VALUES (?, ?)").Bind(1, id).Bind(2, NowSeconds()).Run();
    return id;
}

// The user row goes in first because the identity refers to it. An anonymous identity has no
// address, so its own id serves as the key and satisfies UNIQUE (type, key).
std::string AccountStore::CreateAnonymousIdentity() {
    std::string token = SecretToken::Create();
    auto lock = _database.Lock();
    std::string userId = NewUser();
    std::string identityId = NewId();
    Statement(_database,
              "INSERT INTO identities (id, user_id, type, key, secret, linked_at) VALUES (?, ?, 'ANONYMOUS', ?, ?, ?)")
        .Bind(1, identityId)
        .Bind(2, userId)
        .Bind(3, identityId)
        .Bind(4, SecretToken::Fingerprint(token))
        .Bind(5, FormatTime(NowSeconds()))
        .Run();
    return token;
}

// The sql argument is a WHERE clause with one placeholder and becomes part of the statement text,
// so caller input belongs in value, which is bound.
std::optional<StoredIdentity> AccountStore::FindIdentity(const char* sql, const std::string& value) {
    auto lock = _database.Lock();
    Statement query(_database, std::string(kIdentityColumns) + sql);
    query.Bind(1, value);
    if (!query.Step()) {
        return std::nullopt;
    }
    return ReadIdentity(query);
}

std::optional<StoredIdentity> AccountStore::FindAnonymousIdentity(const std::string& token) {
    return FindIdentity("WHERE type = 'ANONYMOUS' AND secret = ?", SecretToken::Fingerprint(token));
}

std::optional<StoredIdentity> AccountStore::FindEmailIdentity(const std::string& email) {
    return FindIdentity("WHERE type = 'EMAIL' AND key = ?", Lowercase(email));
}

// Returns false and changes nothing when the address is taken, whatever its letter case. An empty
// userId is stored as NULL with an empty linked_at; LinkIdentity fills in both later.
bool AccountStore::AddEmailIdentity(const std::string& email, const std::string& passwordHash,
                                    const std::string& userId) {
    auto lock = _database.Lock();
    Statement insert(_database,
                     "INSERT OR IGNORE INTO identities (id, user_id, type, key, secret, linked_at) "
                     "VALUES (?, NULLIF(?, ''), 'EMAIL', ?, ?, ?)");
    insert.Bind(1, NewId())
        .Bind(2, userId)
        .Bind(3, Lowercase(email))
        .Bind(4, passwordHash)
        .Bind(5, userId.empty() ? std::string() : FormatTime(NowSeconds()))
        .Run();
    // Must be read under the same lock as the insert, before another statement changes the count.
    // An ignored insert counts 0.
    return _database.Changes() == 1;
}

void AccountStore::LinkIdentity(const std::string& identityId, const std::string& userId) {
    auto lock = _database.Lock();
    Statement(_database, "UPDATE identities SET user_id = ?, linked_at = ? WHERE id = ?")
        .Bind(1, userId)
        .Bind(2, FormatTime(NowSeconds()))
        .Bind(3, identityId)
        .Run();
}

std::string AccountStore::GiveIdentityAUser(const std::string& identityId) {
    std::string userId;
    {
        // Released at the end of this block, before LinkIdentity takes the lock itself.
        auto lock = _database.Lock();
        userId = NewUser();
    }
    LinkIdentity(identityId, userId);
    return userId;
}

std::vector<StoredIdentity> AccountStore::IdentitiesOf(const std::string& userId) {
    auto lock = _database.Lock();
    // The link time has whole seconds; rowid puts identities linked within the same second in
    // insertion order.
    Statement query(_database, std::string(kIdentityColumns) + "WHERE user_id = ? ORDER BY linked_at, rowid");
    query.Bind(1, userId);
    std::vector<StoredIdentity> identities;
    while (query.Step()) {
        identities.push_back(ReadIdentity(query));
    }
    return identities;
}

IssuedSession AccountStore::CreateAuthSession(const StoredIdentity& identity) {
    IssuedSession session{NewId(), SecretToken::Create()};
    auto lock = _database.Lock();
    Statement(_database,
              "INSERT INTO auth_sessions (id, user_id, identity_type, identity_key, token, created_at) "
              "VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(1, session.id)
        .Bind(2, identity.userId)
        .Bind(3, identity.type)
        .Bind(4, identity.key)
        .Bind(5, SecretToken::Fingerprint(session.token))
        .Bind(6, NowSeconds())
        .Run();
    return session;
}

// No age is checked: an auth token is valid until it is reissued.
std::optional<StoredAuthSession> AccountStore::FindAuthSessionByToken(const std::string& token) {
    auto lock = _database.Lock();
    Statement query(_database, "SELECT id, user_id, identity_type, identity_key FROM auth_sessions WHERE token = ?");
    query.Bind(1, SecretToken::Fingerprint(token));
    if (!query.Step()) {
        return std::nullopt;
    }
    return ReadAuthSession(query);
}

std::optional<StoredAuthSession> AccountStore::FindAuthSessionById(const std::string& id) {
    auto lock = _database.Lock();
    Statement query(_database, "SELECT id, user_id, identity_type, identity_key FROM auth_sessions WHERE id = ?");
    query.Bind(1, id);
    if (!query.Step()) {
        return std::nullopt;
    }
    return ReadAuthSession(query);
}

// One UPDATE both checks the old token and replaces it, so of two requests with the same old token
// just one gets a new one. The session keeps its id.
std::optional<std::string> AccountStore::ReissueAuthToken(const std::string& token) {
    std::string fresh = SecretToken::Create();
    auto lock = _database.Lock();
    Statement(_database, "UPDATE auth_sessions SET token = ? WHERE token = ?")
        .Bind(1, SecretToken::Fingerprint(fresh))
        .Bind(2, SecretToken::Fingerprint(token))
        .Run();
    if (_database.Changes() != 1) {
        return std::nullopt;
    }
    return fresh;
}

// The expiry is fixed on creation and not extended by use: created at 1000 with a lifetime of
// 3600, the session ends at 4600, and UserForToken accepts it at 4599 but no longer at 4600.
IssuedSession AccountStore::CreateUserSession(const StoredAuthSession& authSession, std::int64_t lifetimeSeconds) {
    IssuedSession session{NewId(), SecretToken::Create()};
    auto lock = _database.Lock();
    Statement(_database,
              "INSERT INTO user_sessions (id, auth_session_id, user_id, token, expires_at) VALUES (?, ?, ?, ?, ?)")
        .Bind(1, session.id)
        .Bind(2, authSession.id)
        .Bind(3, authSession.userId)
        .Bind(4, SecretToken::Fingerprint(session.token))
        .Bind(5, NowSeconds() + lifetimeSeconds)
        .Run();
    return session;
}

std::optional<std::string> AccountStore::UserForToken(const std::string& token) {
    if (token.empty()) {
        return std::nullopt;
    }
    auto lock = _database.Lock();
    Statement query(_database, "SELECT user_id FROM user_sessions WHERE token = ? AND expires_at > ?");
    query.Bind(1, SecretToken::Fingerprint(token)).Bind(2, NowSeconds());
    if (!query.Step()) {
        return std::nullopt;
    }
    return query.Text(0);
}

// Tells whether the user has at least one unexpired session; a single row settles it, hence LIMIT
// 1.
bool AccountStore::HasLiveSession(const std::string& userId) {
    auto lock = _database.Lock();
    Statement query(_database, "SELECT 1 FROM user_sessions WHERE user_id = ? AND expires_at > ? LIMIT 1");
    query.Bind(1, userId).Bind(2, NowSeconds());
    return query.Step();
}

}  // namespace server
