#pragma once
// What the local services are configured with. The secrets (application key and secret, the
// signing label, the store's issuer key) come from config/settings.json like every other
// setting and are never written to a log.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace server {

// A product the game backend credits and the web store lists.
struct ServerProduct {
    std::string sku;
    std::int32_t premia = 0;      // premium currency one purchase grants
    std::int64_t priceCents = 0;  // the web store's price in hundredths
};

struct ServerSettings {
    std::filesystem::path dataDir;   // the database lives here
    std::filesystem::path textsDir;  // "production/<code>.xml" are served from here

    std::string applicationKey;
    std::string applicationSecret;
    std::string signingLabel;
    std::string storeIssuerKey;

    std::size_t maxBodyBytes = 1 << 20;
    std::int64_t userTokenSeconds = 3600;
    std::string countryByIp;

    std::vector<ServerProduct> products;
    // The high-score reward keys that can be claimed; empty for any key.
    std::vector<std::string> rewardIds;
    std::string billingPlatformId;

    std::string lobbyProtocolVersion;
    std::string gameServerAddress;
    int gameServerPort = 0;
    int gameServerUdpPort = 0;

    // Reads the "server.*" and "account.*" settings; the data folder falls back to the
    // setting "server.data_dir", then to "server" under the game's data folder. Throws
    // std::invalid_argument naming the setting when the product list is malformed.
    static ServerSettings FromSettings(const std::filesystem::path& dataDir = {});
    // "sku:premia:price,..." as the setting "server.products" writes it.
    static std::vector<ServerProduct> ParseProducts(const std::string& text);

    const ServerProduct* FindProduct(const std::string& sku) const;
};

}  // namespace server
