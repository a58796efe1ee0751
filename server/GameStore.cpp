/*
 * Keeps the game backend's records in five SQLite tables, with one statement to each method. A
 * method holds the database lock around its statement and lets go on return, so each call is
 * atomic but a series of calls is not. Uniqueness is left to the primary keys: claims and
 * purchases are inserted with OR IGNORE, and the change count tells whether the row was new. A
 * transaction goes from IssueTransaction through IssuedSku to RegisterPurchase, and
 * RegisteredPremia serves a repeated registration.
 */
#include "server/GameStore.h"

#include "server/AccountStore.h"  // NowSeconds
#include "server/SecretToken.h"

namespace server {
namespace {

// Run at each start, and IF NOT EXISTS leaves existing tables as they are, so a column added here
// does not reach a database file that already has the table. Rewards are unique per user and
// reward, whereas a purchase is unique by transaction alone, across all users.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS profiles (user_id TEXT PRIMARY KEY, record TEXT NOT NULL, updated_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS rewards (
  user_id TEXT NOT NULL, reward_id TEXT NOT NULL, claimed_at INTEGER NOT NULL, PRIMARY KEY (user_id, reward_id));
CREATE TABLE IF NOT EXISTS store_transactions (
  transaction_id TEXT PRIMARY KEY, sku TEXT NOT NULL, issued_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS purchases (
  transaction_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, sku TEXT NOT NULL, premia INTEGER NOT NULL,
  registered_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS analytics (
  id INTEGER PRIMARY KEY AUTOINCREMENT, method TEXT NOT NULL, path TEXT NOT NULL, body TEXT NOT NULL,
  received_at INTEGER NOT NULL);
)";

}  // namespace

GameStore::GameStore(Database& database) : _database(database) {
    auto lock = _database.Lock();
    _database.Execute(kSchema);
}

std::optional<std::string> GameStore::Profile(const std::string& userId) {
    // Declared before the statement, so it is destroyed after it: the statement is finalized while
    // the lock is still held. The other queries here rely on the same order.
    auto lock = _database.Lock();
    Statement query(_database, "SELECT record FROM profiles WHERE user_id = ?");
    query.Bind(1, userId);
    if (!query.Step()) {
        return std::nullopt;
    }
    return query.Text(0);
}

// Inserts the first record or overwrites the existing one, in a single statement; "excluded" is
// the row that could not be inserted. The new record replaces the old one whole, with no merging.
void GameStore::SaveProfile(const std::string& userId, const std::string& record) {
    auto lock = _database.Lock();
    Statement(_database,
              "INSERT INTO profiles (user_id, record, updated_at) VALUES (?, ?, ?) "
              "ON CONFLICT (user_id) DO UPDATE SET record = excluded.record, updated_at = excluded.updated_at")
        .Bind(1, userId)
        .Bind(2, record)
        .Bind(3, NowSeconds())
        .Run();
}

std::vector<std::string> GameStore::RedeemedRewards(const std::string& userId) {
    auto lock = _database.Lock();
    // Claim times are whole seconds, so rowid settles the order of claims made within the same
    // one.
    Statement query(_database, "SELECT reward_id FROM rewards WHERE user_id = ? ORDER BY claimed_at, rowid");
    query.Bind(1, userId);
    std::vector<std::string> redeemed;
    while (query.Step()) {
        redeemed.push_back(query.Text(0));
    }
    return redeemed;
}

bool GameStore::ClaimReward(const std::string& userId, const std::string& rewardId) {
    auto lock = _database.Lock();
    Statement(_database, "INSERT OR IGNORE INTO rewards (user_id, reward_id, claimed_at) VALUES (?, ?, ?)")
        .Bind(1, userId)
        .Bind(2, rewardId)
        .Bind(3, NowSeconds())
        .Run();
    // A first claim inserts one row and gives true; a repeat is ignored, changes 0 rows and gives
    // false. The count must be read under the same lock as the insert, or another thread's write
    // could supply it.
    return _database.Changes() == 1;
}

std::string GameStore::IssueTransaction(const std::string& sku) {
    // The id is "TX." and up to 24 characters of a new token, so at most 27 long. It is made
    // before the lock is taken. The insert below is a plain one, so an id that already existed
    // would throw and not pass to another sku.
    std::string id = "TX." + SecretToken::Create().substr(0, 24);
    auto lock = _database.Lock();
    Statement(_database, "INSERT INTO store_transactions (transaction_id, sku, issued_at) VALUES (?, ?, ?)")
        .Bind(1, id)
        .Bind(2, sku)
        .Bind(3, NowSeconds())
        .Run();
    return id;
}

// Tells what was issued, not whether it has been used: the row stays after the purchase is
// registered.
std::optional<std::string> GameStore::IssuedSku(const std::string& transactionId) {
    auto lock = _database.Lock();
    Statement query(_database, "SELECT sku FROM store_transactions WHERE transaction_id = ?");
    query.Bind(1, transactionId);
    if (!query.Step()) {
        return std::nullopt;
    }
    return query.Text(0);
}

// Does not look at store_transactions, so comparing the sku with IssuedSku is up to the caller and
// comes first. AlreadyProcessed covers a transaction registered by another user too, and the
// stored row then keeps its first user, sku and premia.
PurchaseRegistration GameStore::RegisterPurchase(const std::string& transactionId, const std::string& userId,
                                                 const std::string& sku, std::int32_t premia) {
    auto lock = _database.Lock();
    // The primary key decides, so two registrations racing on two threads still credit once.
    Statement(_database,
              "INSERT OR IGNORE INTO purchases (transaction_id, user_id, sku, premia, registered_at) "
              "VALUES (?, ?, ?, ?, ?)")
        .Bind(1, transactionId)
        .Bind(2, userId)
        .Bind(3, sku)
        .Bind(4, static_cast<std::int64_t>(premia))
        .Bind(5, NowSeconds())
        .Run();
    return _database.Changes() == 1 ? PurchaseRegistration::Registered : PurchaseRegistration::AlreadyProcessed;
}

// Empty both for an unregistered transaction and for one that belongs to another user, so the
// caller cannot tell these apart.
std::optional<std::int32_t> GameStore::RegisteredPremia(const std::string& transactionId, const std::string& userId) {
    auto lock = _database.Lock();
    Statement query(_database, "SELECT premia FROM purchases WHERE transaction_id = ? AND user_id = ?");
    query.Bind(1, transactionId).Bind(2, userId);
    if (!query.Step()) {
        return std::nullopt;
    }
    // The column is filled from a 32-bit value in RegisterPurchase, so narrowing it again loses
    // nothing.
    return static_cast<std::int32_t>(query.Integer(0));
}

// No key but the running id, so a request the client sends twice is kept twice.
void GameStore::AddAnalytics(const AnalyticsRecord& record) {
    auto lock = _database.Lock();
    Statement(_database, "INSERT INTO analytics (method, path, body, received_at) VALUES (?, ?, ?, ?)")
        .Bind(1, record.method)
        .Bind(2, record.path)
        .Bind(3, record.body)
        .Bind(4, NowSeconds())
        .Run();
}

std::vector<AnalyticsRecord> GameStore::AnalyticsRecords() {
    auto lock = _database.Lock();
    // The ids only grow, so this is the order in which the records were stored. The whole table is
    // copied into memory with the lock held.
    Statement query(_database, "SELECT method, path, body FROM analytics ORDER BY id");
    std::vector<AnalyticsRecord> records;
    while (query.Step()) {
        records.push_back({query.Text(0), query.Text(1), query.Text(2)});
    }
    return records;
}

}  // namespace server
