#pragma once
// A list of persisted products kept as one JSON text under a preference key, written whole
// (and the preferences saved) after every change.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "billing/persistence/PersistedProduct.h"

namespace billing {

class PreferencesPersistence {
public:
    virtual ~PreferencesPersistence() = default;

    std::vector<PersistedProduct>& PersistedProducts() { return _persistedProducts; }
    const std::vector<PersistedProduct>& PersistedProducts() const { return _persistedProducts; }
    void Add(PersistedProduct entry);
    // Removes the entry at `index`; an index past the end does nothing.
    void Remove(std::size_t index);
    // For an entry changed in place.
    void SaveUpdatedItem() { Sync(); }
    // False (and logged by the preferences) when the file could not be written.
    bool Sync();

    // {"_persistedProducts":[{"requestGuid","id","sku","isAcknowledged"}, ...]}.
    std::string ToJsonText() const;
    // Nothing when the text is not such a document.
    static std::optional<std::vector<PersistedProduct>> ParseList(std::string_view text);

protected:
    explicit PreferencesPersistence(std::string prefsKeyName) : _prefsKeyName(std::move(prefsKeyName)) {}

    std::vector<PersistedProduct> _persistedProducts;
    std::string _prefsKeyName;
};

class PendingPurchasesPersistence : public PreferencesPersistence {
public:
    static constexpr const char* ConsumablePurchaseKey = "com.hollin.zentari.ztcore_pending_purchase";
    // Where an unreadable store text is kept, so no attempt is silently dropped.
    static constexpr const char* UnreadableKeySuffix = ".unreadable";

    PendingPurchasesPersistence() : PreferencesPersistence(ConsumablePurchaseKey) {}

    // The store of the preference; an empty one when the key is missing. A text that cannot be
    // read is moved to the key + ".unreadable" (logged) and the store starts empty.
    static PendingPurchasesPersistence Deserialize();
};

}  // namespace billing
