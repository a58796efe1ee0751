/*
 * Builds the server's settings from the engine's settings, with defaults and lower limits where a
 * value is missing or too small. FromSettings is the way in: it settles the directories, then
 * reads the plain values and parses the lists. A malformed product entry throws
 * std::invalid_argument out of it, so a typing error stops the set-up instead of losing a product.
 */
#include "server/ServerSettings.h"

#include <algorithm>  // std::max
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"

namespace server {
namespace {

using engine::Settings;

// Accepts the text only if all of it is one number that fits the type. "12x" stops early, "-1" is
// negative, "+5" is refused by from_chars, and a value too large for the type comes back as an
// error. `entry` serves the message alone.
template <typename Number>
Number ParseNumber(std::string_view text, const std::string& entry) {
    Number number{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || number < 0) {
        throw std::invalid_argument("server.products: \"" + entry + "\" is not sku:premia:price");
    }
    return number;
}

// The caller's path wins over the setting, and the setting over the folder in the application's
// data path.
std::filesystem::path ResolveDataDir(const std::filesystem::path& given) {
    if (!given.empty()) {
        return given;
    }
    std::string fromSetting = Settings::GetString("server.data_dir");
    if (!fromSetting.empty()) {
        return fromSetting;
    }
    return engine::Application::PersistentDataPath() / "server";
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < text.size()) {
        // With no further comma, find gives npos and min turns it into the end of the text, so the
        // last item is kept and the loop ends. Empty items are skipped: "a,,b" gives "a" and "b".
        // Spaces are not trimmed.
        std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) {
            items.push_back(text.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return items;
}

}  // namespace

std::vector<ServerProduct> ServerSettings::ParseProducts(const std::string& text) {
    std::vector<ServerProduct> products;
    for (const std::string& entry : SplitList(text)) {
        std::size_t first = entry.find(':');
        // If the first colon is missing, `second` is npos too, so the check below covers one or
        // both missing, and an empty sku.
        std::size_t second = first == std::string::npos ? first : entry.find(':', first + 1);
        if (first == 0 || second == std::string::npos) {
            throw std::invalid_argument("server.products: \"" + entry + "\" is not sku:premia:price");
        }
        std::string_view view(entry);
        // For "gems:100:499" the colons are at 4 and 8, giving "gems", 100 and 499. A third colon
        // ends up in the price text, which ParseNumber then refuses.
        products.push_back({entry.substr(0, first),
                            ParseNumber<std::int32_t>(view.substr(first + 1, second - first - 1), entry),
                            ParseNumber<std::int64_t>(view.substr(second + 1), entry)});
    }
    return products;
}

ServerSettings ServerSettings::FromSettings(const std::filesystem::path& dataDir) {
    ServerSettings settings;
    settings.dataDir = ResolveDataDir(dataDir);
    std::string texts = Settings::GetString("server.texts_dir");
    // Needs dataDir, so that has to be resolved first.
    settings.textsDir = texts.empty() ? settings.dataDir / "texts" : std::filesystem::path(texts);
    settings.applicationKey = Settings::GetString("account.application_key");
    settings.applicationSecret = Settings::GetString("account.application_secret");
    settings.signingLabel = Settings::GetString("account.signing_label");
    settings.storeIssuerKey = Settings::GetString("server.store_issuer_key");
    // The floor of 1024 is applied before the cast; a negative setting would otherwise turn into a
    // huge size. The default is 1,048,576 bytes.
    settings.maxBodyBytes =
        static_cast<std::size_t>(std::max(1024, Settings::GetInt("server.max_body_bytes", 1 << 20)));
    settings.userTokenSeconds = std::max(1, Settings::GetInt("server.user_token_seconds", 3600));
    settings.countryByIp = Settings::GetString("server.country_by_ip");
    settings.products = ParseProducts(Settings::GetString("server.products"));
    settings.rewardIds = SplitList(Settings::GetString("server.reward_ids"));
    settings.billingPlatformId = Settings::GetString("server.billing_platform_id");
    settings.lobbyProtocolVersion = Settings::GetString("server.lobby.protocol_version");
    settings.gameServerAddress = Settings::GetString("server.lobby.game_server_address");
    settings.gameServerPort = Settings::GetInt("server.lobby.game_server_port");
    settings.gameServerUdpPort = Settings::GetInt("server.lobby.game_server_udp_port");
    return settings;
}

// The result points into `products`, so it holds only while that list is alive and unchanged. An
// unknown sku gives null, and of two products with the same sku the first is found.
const ServerProduct* ServerSettings::FindProduct(const std::string& sku) const {
    for (const ServerProduct& product : products) {
        if (product.sku == sku) {
            return &product;
        }
    }
    return nullptr;
}

}  // namespace server
