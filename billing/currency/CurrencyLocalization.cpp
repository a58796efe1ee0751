/*
 * Turns currency codes into display texts. Loading only stores the asset's JSON document as text;
 * the first lookup parses it into a list, and the list builds its map by code when first asked. A
 * lookup that finds nothing gives the code back, so a missing or broken table does not make it
 * fail.
 */
#include "billing/currency/CurrencyLocalization.h"

#include "billing/BillingJson.h"
#include "billing/BillingLogger.h"
#include "engine/assets/Assets.h"
#include "engine/types/TypeRegistry.h"

namespace billing {
namespace {

constexpr const char* kTag = "[CurrencyLocalization]";

}  // namespace

CurrencyDataList CurrencyDataList::Parse(std::string_view text) {
    CurrencyDataList list;
    std::optional<Json> document = BillingJson::ParseObject(text);
    if (!document) {
        return list;
    }
    auto found = document->find("currencyList");
    if (found == document->end() || !found->is_array()) {
        return list;
    }
    // Entries that are not objects are skipped, so one bad entry does not cost the rest of the
    // table.
    for (const Json& entry : *found) {
        if (entry.is_object()) {
            list.currencyList.push_back(
                {BillingJson::Text(entry, "isoCode"), BillingJson::Text(entry, "currencyString")});
        }
    }
    return list;
}

const std::map<std::string, CurrencyData>& CurrencyDataList::CurrencyDictionaryByIsoCode() {
    if (_built) {
        return _currencyDictionaryByIsoCode;
    }
    // Set before the loop, so an empty list counts as built too. Entries added to currencyList
    // after this point do not reach the map.
    _built = true;
    for (const CurrencyData& data : currencyList) {
        if (!_currencyDictionaryByIsoCode.emplace(data.Id(), data).second) {
            BillingLogger::Warning(kTag, "The currency code " + data.Id() + " is listed twice; the first text is kept");
        }
    }
    return _currencyDictionaryByIsoCode;
}

void CurrencyLocalization::OnLoaded() {
    if (_asset.empty()) {
        return;
    }
    const nlohmann::json* document = engine::Assets::Document(_asset);
    if (document == nullptr) {
        BillingLogger::Warning(kTag, "The currency table " + _asset + " is missing");
        return;
    }
    _tableText = document->dump();
}

std::string CurrencyLocalization::GetCurrencyByCode(const std::string& iso4217String) {
    // Parses again while the map is empty, so a lookup made before the text was there does not
    // settle the result for later ones.
    if (!_currencyDataList || _currencyDataList->CurrencyDictionaryByIsoCode().empty()) {
        _currencyDataList = std::make_unique<CurrencyDataList>(CurrencyDataList::Parse(_tableText));
    }
    const std::map<std::string, CurrencyData>& byCode = _currencyDataList->CurrencyDictionaryByIsoCode();
    auto found = byCode.find(iso4217String);
    return found != byCode.end() ? found->second.CurrencyString() : iso4217String;
}

void CurrencyLocalization::RegisterType() {
    engine::TypeBuilder<CurrencyLocalization>("CurrencyLocalization").Field("_asset", &CurrencyLocalization::_asset);
}

}  // namespace billing
