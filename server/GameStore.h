#pragma once
// The game backend's records: one profile per user, the high-score rewards claimed, the
// transactions the store stand-in issued, the purchases registered, and what the analytics
// web service received. Everything is written before the answer goes out, so a restarted
// server on the same folder has lost nothing it confirmed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"

namespace server {

enum class PurchaseRegistration { Registered, AlreadyProcessed };

struct AnalyticsRecord {
    std::string method;
    std::string path;
    std::string body;
};

class GameStore {
public:
    explicit GameStore(Database& database);

    std::optional<std::string> Profile(const std::string& userId);
    void SaveProfile(const std::string& userId, const std::string& record);

    std::vector<std::string> RedeemedRewards(const std::string& userId);
    // False when this user already claimed the reward.
    bool ClaimReward(const std::string& userId, const std::string& rewardId);

    // The store's side of a purchase: a new transaction id for the sku.
    std::string IssueTransaction(const std::string& sku);
    // The sku the transaction was issued for; empty when the store never issued it.
    std::optional<std::string> IssuedSku(const std::string& transactionId);
    PurchaseRegistration RegisterPurchase(const std::string& transactionId, const std::string& userId,
                                          const std::string& sku, std::int32_t premia);
    // The premia the transaction was registered with, when this user registered it.
    std::optional<std::int32_t> RegisteredPremia(const std::string& transactionId, const std::string& userId);

    void AddAnalytics(const AnalyticsRecord& record);
    std::vector<AnalyticsRecord> AnalyticsRecords();

private:
    Database& _database;
};

}  // namespace server
