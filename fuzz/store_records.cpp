// Fuzz target for the texts the native store sends: every answer and failure text either reads
// as its record or status, or is refused; never a crash, a hang or an exception.

#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort
#include <string>

#include "billing/BillingStatus.h"
#include "billing/StoreRecords.h"
#include "billing/store/OstrelBillingImpl.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        billing::BillingStatus status = billing::BillingStatus::FromFailureText(text);
        if (status.Message().empty()) {
            std::abort();  // every code has a message
        }
        if (std::optional<billing::BillingProduct> product = billing::BillingProduct::Parse(text)) {
            product->BillingType();
            if (!billing::BillingProduct::Parse(product->ToJson().dump())) {
                std::abort();  // what was read can be written and read again
            }
        }
        if (std::optional<billing::BillingPurchase> purchase = billing::BillingPurchase::Parse(text)) {
            billing::BillingPurchase::Parse(purchase->ToJson().dump());
        }
        if (std::optional<billing::BillingQueryProductsData> list = billing::BillingQueryProductsData::Parse(text)) {
            billing::BillingQueryProductsData::Parse(list->ToJsonText());
        }
        billing::BillingQueryPurchasesData::Parse(text);
        billing::OstrelBillingImpl::ReadStatusUpdate(text);
    } catch (...) {
        std::abort();
    }
    return 0;
}
