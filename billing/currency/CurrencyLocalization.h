#pragma once
// Currency display texts by ISO 4217 code, from a JSON table in the assets:
// {"currencyList":[{"isoCode": text, "currencyString": text}, ...]}.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace billing {

struct CurrencyData {
    std::string isoCode;
    std::string currencyString;

    const std::string& Id() const { return isoCode; }
    const std::string& CurrencyString() const { return currencyString; }
};

class CurrencyDataList {
public:
    // Reads the table; a text that is not such a table gives an empty one.
    static CurrencyDataList Parse(std::string_view text);

    // Built on first use. A code listed twice keeps its first text (logged), never fails.
    const std::map<std::string, CurrencyData>& CurrencyDictionaryByIsoCode();

    std::vector<CurrencyData> currencyList;

private:
    std::map<std::string, CurrencyData> _currencyDictionaryByIsoCode;
    bool _built = false;
};

class CurrencyLocalization : public engine::Asset {
public:
    // The code's text, or the code itself when the table lacks it (exact, case-sensitive).
    std::string GetCurrencyByCode(const std::string& iso4217String);

    // Tests and tools: the table text the asset reads.
    void SetTableText(std::string text) {
        _tableText = std::move(text);
        _currencyDataList.reset();
    }

    static void RegisterType();

protected:
    void OnLoaded() override;

private:
    // The asset key of the JSON table document.
    std::string _asset;
    std::string _tableText;
    std::unique_ptr<CurrencyDataList> _currencyDataList;
};

}  // namespace billing
