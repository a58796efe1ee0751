/*
 * Keeps the device's purchase list in memory and mirrors it to one binary file. AddItem and
 * ClearAll change the list first and then rewrite the whole file through Sync, so the file is
 * never appended to. Load goes the other way and replaces the list with what the file holds.
 * Serialize and Deserialize are a pair that must change together, since the format carries no
 * field names or version.
 */
#include "billing/persistence/PurchasesFilePersistence.h"

#include "billing/BillingLogger.h"
#include "engine/core/Application.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"

namespace billing {
namespace {

constexpr const char* kTag = "[NonConsumablePurchasesHelper]";
// Three empty texts (one length byte each) and the flag.
constexpr std::size_t kMinEntryBytes = 4;

}  // namespace

std::filesystem::path PurchasesFilePersistence::FilePath() {
    return engine::Application::PersistentDataPath() / FileName;
}

void PurchasesFilePersistence::AddItem(PersistedProduct entry) {
    products.push_back(std::move(entry));
    std::string error;
    if (!Sync(&error)) {
        throw std::runtime_error(error);
    }
}

bool PurchasesFilePersistence::Sync(std::string* error) {
    return engine::Files::WriteAtomic(FilePath(), Serialize(products), error);
}

void PurchasesFilePersistence::ClearAll() {
    products.clear();
    Sync();
}

void PurchasesFilePersistence::Load() {
    products.clear();
    std::optional<std::string> bytes = engine::Files::ReadAll(FilePath());
    if (!bytes) {
        return;
    }
    try {
        // Assigned only once the whole image has been read, so a throw halfway leaves the list
        // empty from the clear above and not partly filled.
        products = Deserialize(*bytes);
    } catch (const engine::BinaryFormatError& error) {
        std::optional<std::filesystem::path> aside = engine::Files::KeepAside(FilePath(), "unreadable");
        BillingLogger::Warning(kTag, std::string("The local purchases file could not be read (") + error.what() +
                                         "); kept aside as " + (aside ? aside->filename().string() : "nothing"));
    }
}

std::string PurchasesFilePersistence::Serialize(const std::vector<PersistedProduct>& list) {
    engine::BinaryWriter writer;
    // An empty list is written as a count of 0 and nothing more.
    writer.WriteInt32(static_cast<std::int32_t>(list.size()));
    for (const PersistedProduct& entry : list) {
        writer.WriteString(entry.requestGuid);
        writer.WriteString(entry.id);
        writer.WriteString(entry.sku);
        writer.WriteBool(entry.isAcknowledged);
    }
    return writer.Bytes();
}

std::vector<PersistedProduct> PurchasesFilePersistence::Deserialize(const std::string& bytes) {
    engine::BinaryReader reader(bytes);
    std::size_t count = reader.ReadCount("products", kMinEntryBytes);
    std::vector<PersistedProduct> list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        PersistedProduct entry;
        // Same order as in Serialize; a swapped pair of texts would still parse and end up in the
        // wrong fields.
        entry.requestGuid = reader.ReadString("requestGuid");
        entry.id = reader.ReadString("id");
        entry.sku = reader.ReadString("sku");
        entry.isAcknowledged = reader.ReadBool("isAcknowledged");
        list.push_back(std::move(entry));
    }
    // Leftover bytes mean the count and the content disagree, so the image is refused as a whole;
    // Load then sets the file aside.
    if (reader.Remaining() != 0) {
        throw engine::BinaryFormatError("trailing bytes after the products");
    }
    return list;
}

}  // namespace billing
