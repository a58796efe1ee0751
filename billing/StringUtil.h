#pragma once
// Reads an enumeration value from a native text: its name in any letter case, or its number.

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "billing/BillingData.h"

namespace billing {

class StringUtil {
public:
    // `defaultValue` for an empty text or one that names no value. A decimal number gives that
    // number as it is, as the native side may send codes by number.
    template <class E>
    static E ToEnum(std::string_view text, E defaultValue) {
        if (text.empty()) {
            return defaultValue;
        }
        std::int32_t number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size()) {
            return static_cast<E>(number);
        }
        for (std::int32_t value = 0; value < Count(defaultValue); ++value) {
            if (EqualsIgnoringCase(text, Name(static_cast<E>(value)))) {
                return static_cast<E>(value);
            }
        }
        return defaultValue;
    }

    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
                return false;
            }
        }
        return true;
    }

private:
    static std::int32_t Count(BillingData::BillingStatusEnum) { return BillingData::kStatusCount; }
    static std::int32_t Count(BillingData::BillingProductType) { return 3; }
    static const char* Name(BillingData::BillingStatusEnum code) { return BillingData::StatusName(code); }
    static const char* Name(BillingData::BillingProductType type) {
        switch (type) {
            case BillingData::BillingProductType::Consumable:
                return "Consumable";
            case BillingData::BillingProductType::NonConsumable:
                return "NonConsumable";
            case BillingData::BillingProductType::Subscription:
                return "Subscription";
        }
        return "";
    }
};

}  // namespace billing
