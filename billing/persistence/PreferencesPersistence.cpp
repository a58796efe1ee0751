/*
 * Keeps the pending purchases as one JSON document under a preference key. Add and Remove change
 * the list in memory and then rewrite the whole text through Sync, while Deserialize rebuilds the
 * list at start. ParseList is strict about structure, and a text it refuses is moved to a second
 * key before the store starts empty.
 */
#include "billing/persistence/PreferencesPersistence.h"

#include "billing/BillingJson.h"
#include "billing/BillingLogger.h"
#include "engine/io/Preferences.h"

namespace billing {
namespace {

constexpr const char* kTag = "[PendingPurchasesHelper]";
constexpr const char* kListMember = "_persistedProducts";

}  // namespace

void PreferencesPersistence::Add(PersistedProduct entry) {
    _persistedProducts.push_back(std::move(entry));
    Sync();
}

void PreferencesPersistence::Remove(std::size_t index) {
    if (index >= _persistedProducts.size()) {
        return;
    }
    _persistedProducts.erase(_persistedProducts.begin() + static_cast<std::ptrdiff_t>(index));
    Sync();
}

// Add, Remove and SaveUpdatedItem drop this result, so after a failed save the change remains in
// memory and goes out with the next successful one.
bool PreferencesPersistence::Sync() {
    engine::Preferences::SetString(_prefsKeyName, ToJsonText());
    return engine::Preferences::Save();
}

std::string PreferencesPersistence::ToJsonText() const {
    Json list = Json::array();
    for (const PersistedProduct& entry : _persistedProducts) {
        Json item;
        item["requestGuid"] = entry.requestGuid;
        item["id"] = entry.id;
        item["sku"] = entry.sku;
        item["isAcknowledged"] = entry.isAcknowledged;
        list.push_back(std::move(item));
    }
    Json document;
    document[kListMember] = std::move(list);
    return document.dump();
}

std::optional<std::vector<PersistedProduct>> PreferencesPersistence::ParseList(std::string_view text) {
    std::optional<Json> document = BillingJson::ParseObject(text);
    if (!document) {
        return std::nullopt;
    }
    std::vector<PersistedProduct> entries;
    auto found = document->find(kListMember);
    // An object without the list is a valid empty store, which differs from the nullopt that makes
    // Deserialize set the text aside.
    if (found == document->end()) {
        return entries;
    }
    if (!found->is_array()) {
        return std::nullopt;
    }
    for (const Json& item : *found) {
        // One bad element refuses the whole text. Skipping it would lose that attempt for good at
        // the next Sync, which writes just the entries held in memory.
        if (!item.is_object()) {
            return std::nullopt;
        }
        entries.emplace_back(BillingJson::Text(item, "requestGuid"), BillingJson::Text(item, "id"),
                             BillingJson::Text(item, "sku"), BillingJson::Bool(item, "isAcknowledged"));
    }
    return entries;
}

PendingPurchasesPersistence PendingPurchasesPersistence::Deserialize() {
    PendingPurchasesPersistence store;
    // A missing key is the normal first start, so it gives an empty store without a warning.
    if (!engine::Preferences::HasKey(ConsumablePurchaseKey)) {
        return store;
    }
    std::string text = engine::Preferences::GetString(ConsumablePurchaseKey);
    if (std::optional<std::vector<PersistedProduct>> entries = ParseList(text)) {
        store._persistedProducts = std::move(*entries);
        return store;
    }
    std::string aside = std::string(ConsumablePurchaseKey) + UnreadableKeySuffix;
    // The copy is set before the original is deleted, and one Save covers both. Without the move,
    // the next Add would overwrite the unreadable text. A text kept aside earlier is replaced.
    engine::Preferences::SetString(aside, text);
    engine::Preferences::DeleteKey(ConsumablePurchaseKey);
    engine::Preferences::Save();
    BillingLogger::Warning(kTag, "The pending purchases could not be read; kept aside under " + aside +
                                     " and the pending store starts empty");
    return store;
}

}  // namespace billing
