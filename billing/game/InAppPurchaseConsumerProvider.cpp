/*
 * Registers a purchase with the game backend in a coroutine and answers billing through a
 * callback, using two id lists in the preferences to tell a lost answer from a true duplicate.
 * ProcessPurchase starts the task and returns without its outcome. The task notes the id as sent,
 * awaits the backend, maps its status text to two result codes and builds a wallet from the
 * profile. The callback runs before the lists are updated, so an interruption up to that point
 * leaves the purchase marked as unanswered for the next try.
 */
#include "billing/game/InAppPurchaseConsumerProvider.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "billing/BillingJson.h"
#include "account/game/AuthenticationController.h"
#include "account/game/InAppRequestResponse.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"

namespace game {
namespace {

using Code = billing::BillingData::BillingStatusEnum;
constexpr const char* kTag = "InAppPurchaseConsumerProvider";

// A text that does not parse or is not an array counts as an empty list, and elements that are not
// strings are skipped. Add and Remove write back what was read here, so such content is gone after
// their next write.
std::vector<std::string> Ids(const char* key) {
    std::vector<std::string> ids;
    std::optional<billing::Json> list = billing::BillingJson::Parse(engine::Preferences::GetString(key));
    if (list && list->is_array()) {
        for (const billing::Json& id : *list) {
            if (id.is_string()) {
                ids.push_back(id.get<std::string>());
            }
        }
    }
    return ids;
}

bool Contains(const char* key, const std::string& id) {
    std::vector<std::string> ids = Ids(key);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Store(const char* key, const std::vector<std::string>& ids) {
    engine::Preferences::SetString(key, billing::Json(ids).dump());
    engine::Preferences::Save();
}

// Reads the whole list and writes it back whole. An id already present causes no write, so
// repeating a registration does not grow the list.
void Add(const char* key, const std::string& id) {
    std::vector<std::string> ids = Ids(key);
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.push_back(id);
        Store(key, ids);
    }
}

void Remove(const char* key, const std::string& id) {
    std::vector<std::string> ids = Ids(key);
    // std::remove moves the kept ids to the front and returns where they end. When nothing matched
    // that is ids.end(), and the preferences are left alone.
    auto end = std::remove(ids.begin(), ids.end(), id);
    if (end != ids.end()) {
        ids.erase(end, ids.end());
        Store(key, ids);
    }
}

// One result in two vocabularies: responseCode goes into the JSON record, code into the billing
// status.
struct Outcome {
    std::int32_t responseCode = static_cast<std::int32_t>(InAppRequestResponse::InAppResponseCode::UNKNOWN);
    Code code = Code::UnknownError;
};

// The caller must work out answerWasLost before it notes the new attempt. The flag matters for one
// status: TRANSACTION_ALREADY_PROCESSED becomes Success when it is true and
// PurchaseAlreadyConsumedByApp when it is false. A status not named here ends as INVALID_PURCHASE.
Outcome Map(const std::string& status, bool answerWasLost) {
    if (status == "SUCCESS") {
        return {static_cast<std::int32_t>(InAppRequestResponse::InAppResponseCode::SUCCESS), Code::Success};
    }
    if (status == "TRANSACTION_ALREADY_PROCESSED") {
        if (answerWasLost) {
            engine::Log::Info("A purchase registered before whose answer was lost is credited now", kTag);
            return {static_cast<std::int32_t>(InAppRequestResponse::InAppResponseCode::SUCCESS), Code::Success};
        }
        return {static_cast<std::int32_t>(InAppRequestResponse::InAppResponseCode::PURCHASE_ALREADY_PROCESSED), Code::PurchaseAlreadyConsumedByApp};
    }
    if (status == "MISSING_SKU") {
        return {static_cast<std::int32_t>(InAppRequestResponse::InAppResponseCode::INVALID_SKU), Code::SkuNotFound};
    }
    return {static_cast<std::int32_t>(InAppRequestResponse::InAppResponseCode::INVALID_PURCHASE), Code::FailToRegisterOnOstrel};
}

// The client, the strings and the callback are taken by value because the coroutine can still need
// them after co_await, when the caller's own strings may be gone.
engine::Task<void> RegisterPurchaseAsync(IAPClient client, std::string purchaseId, std::string sku,
                                         billing::ConsumerCallback onResult) {
    Code code = Code::Success;
    InAppRequestResponse response(static_cast<std::int32_t>(InAppRequestResponse::InAppResponseCode::UNKNOWN), sku, Money(), Money(), "");
    bool answered = false;
    bool settled = false;
    try {
        AuthenticationController* auth = AuthenticationController::Instance();
        UserSessionPtr session = auth != nullptr ? auth->Session() : nullptr;
        // Leaving before the id is noted is right here: nothing has been sent, so a later try must
        // not look like one whose answer was lost.
        if (session == nullptr) {
            throw std::runtime_error("no signed-in session to register the purchase with");
        }
        // Sent from here before, and no answer for it ever handed on: if the backend has it,
        // the answer that said so was lost.
        bool answerWasLost = Contains(InAppPurchaseConsumerProvider::UnansweredKey, purchaseId) &&
                             !Contains(InAppPurchaseConsumerProvider::SettledKey, purchaseId);
        // Must come after the lookup above, or a first attempt would find its own note. On a first
        // try the lookup gives false and the id is added; if the game is killed before the answer,
        // the next try finds the id and "already processed" then counts as success.
        Add(InAppPurchaseConsumerProvider::UnansweredKey, purchaseId);
        IAPClient::IAPResponse answer = co_await client.RegisterPurchase(session->UserToken(), purchaseId, sku);
        // An answer that names no outcome may still follow a credit: the note stays for it.
        answered = answer.status == "SUCCESS" || answer.status == "TRANSACTION_ALREADY_PROCESSED" ||
                   answer.status == "MISSING_SKU" || answer.status == "OSTREL_VALIDATION_FAILED";
        // Narrower than answered: MISSING_SKU or a failed validation clears the sent note without
        // marking the purchase as settled, so a later try starts like a first one.
        settled = answer.status == "SUCCESS" || answer.status == "TRANSACTION_ALREADY_PROCESSED";
        Outcome outcome = Map(answer.status, answerWasLost);
        code = outcome.code;
        PlayerData* profile = PlayerData::instance();
        // The backend may already have answered SUCCESS here. Throwing resets both flags below, so
        // the note stays and the next "already processed" is still credited.
        if (profile == nullptr) {
            throw std::runtime_error("no profile to build the wallet from");
        }
        Money purchased;
        purchased.SetPremia(answer.hcAmount);
        Money wallet;
        wallet.SetCoins(profile->wallet.Coins());
        // With 120 premia in the profile and a grant of 50, the record carries a wallet of 170 and
        // a purchased amount of 50.
        wallet.SetPremia(profile->wallet.Premia() + answer.hcAmount);
        response = InAppRequestResponse(outcome.responseCode, sku, wallet, purchased, "");
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("The purchase could not be registered: ") + error.what(), kTag);
        code = Code::UnknownError;
        response = InAppRequestResponse(static_cast<std::int32_t>(InAppRequestResponse::InAppResponseCode::UNKNOWN), sku, Money(), Money(), "");
        // Without an answer the backend may have credited it: the note stays for the next try.
        answered = false;
        settled = false;
    }
    if (onResult) {
        onResult(billing::BillingStatus(code), response.ToJson());
    }
    if (settled) {
        // If the game stops between this write and the removal below, the id is in both lists, and
        // the check for SettledKey makes a later "already processed" a duplicate.
        Add(InAppPurchaseConsumerProvider::SettledKey, purchaseId);
    }
    if (answered) {
        Remove(InAppPurchaseConsumerProvider::UnansweredKey, purchaseId);
    }
}

}  // namespace

void InAppPurchaseConsumerProvider::ProcessPurchase(const std::string& purchaseId, const std::string& sku,
                                                    billing::ConsumerCallback onResult) {
    // The task is not awaited; the outcome, failures included, reaches the caller through
    // onResult.
    RegisterPurchaseAsync(_client, purchaseId, sku, std::move(onResult)).Forget();
}

void InAppPurchaseConsumerProvider::RegisterType() {
    engine::TypeBuilder<InAppPurchaseConsumerProvider>("InAppPurchaseConsumerProvider");
}

}  // namespace game
