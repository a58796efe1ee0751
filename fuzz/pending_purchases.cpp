// Fuzz target for the pending-purchases store and the non-consumable file: any text under the
// preference key, and any bytes in "plp.ztcl", either load or are kept aside with the store
// starting empty; what loads can be written and read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort
#include <filesystem>
#include <string_view>
#include <system_error>

#include "billing/persistence/NonConsumablePurchasesHelper.h"
#include "billing/persistence/PendingPurchasesHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Preferences.h"
#include "fuzz/FuzzFolder.h"

namespace {

const fuzzing::FuzzFolder& Folder() {
    static const fuzzing::FuzzFolder folder("fuzz_pending_purchases");
    return folder;
}

void Clear() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder().path)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    engine::Preferences::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsoleEnabled(false);
    engine::Settings::Set("data_dir", Folder().path.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        Clear();
        engine::Preferences::SetString(billing::PendingPurchasesPersistence::ConsumablePurchaseKey, input);
        billing::PendingPurchasesHelper pending;
        std::size_t loaded = pending.GetAllPendingPurchases().size();
        pending.InitPendingPurchase("fuzz");
        billing::PendingPurchasesHelper reread;
        if (reread.GetAllPendingPurchases().size() != loaded + 1) {
            std::abort();  // nothing read is lost by the next write
        }

        fuzzing::WriteInputFile(billing::PurchasesFilePersistence::FilePath(), input);
        billing::NonConsumablePurchasesHelper file;
        auto products = file.GetNonConsumableBoughtProducts();
        if (billing::PurchasesFilePersistence::Deserialize(billing::PurchasesFilePersistence::Serialize(products))
                .size() != products.size()) {
            std::abort();
        }
    } catch (...) {
        std::abort();
    }
    return 0;
}
