/*
 * Implements the developer panel's actions, each a separate call that the scene reaches by its
 * registered name. The cheats change the current player profile and save it at once, and do
 * nothing when there is no profile. The preference wipe copies billing's entries aside, deletes
 * everything, then writes them back.
 */
#include "game/ui/developer/DebugTools.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ads/system/OQAdSystem.h"
#include "billing/game/InAppPurchaseConsumerProvider.h"
#include "engine/io/Preferences.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/ui/review/ReviewController.h"

namespace game {

void DebugTools::Start() {
    engine::Destroy(GetSceneObject());
}

void DebugTools::TestCrashlyticsException() {
    throw std::runtime_error("test exception please ignore");
}

void DebugTools::OpenAdsDebugMenu() {
    ads::OQAdSystem::OpenMediationTestMenu();
}

void DebugTools::AddHighscore() {
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        return;
    }
    // Adding to the current best makes each call a new record: 0 gives 3500, then 7000.
    profile->InsertScore(profile->HighScore().Score + 3500);
    profile->Save();
}

void DebugTools::Rosebud() {
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        return;
    }
    profile->wallet.SetCoins(profile->wallet.Coins() + 10000);
    profile->wallet.SetPremia(profile->wallet.Premia() + 10000);
    profile->Save();
}

void DebugTools::TryShowReview() {
    if (ReviewController* controller = ReviewController::Instance()) {
        controller->TryAskingForReview(ReviewTrigger::CustomTrigger, "DebugTool");
    }
}

std::vector<std::string> DebugTools::KeptPreferences() {
    // The second key is the first with billing's suffix added, so both follow a change of the base
    // key.
    return {PendingPurchasesKey, std::string(PendingPurchasesKey) + billing::PendingPurchasesPersistence::UnreadableKeySuffix,
            InAppPurchaseConsumerProvider::UnansweredKey, InAppPurchaseConsumerProvider::SettledKey};
}

void DebugTools::ClearPlayerPrefs() {
    std::vector<std::pair<std::string, std::string>> kept;
    for (const std::string& key : KeptPreferences()) {
        // Absent keys are skipped, so the wipe does not create them as empty entries.
        if (engine::Preferences::HasKey(key)) {
            kept.emplace_back(key, engine::Preferences::GetString(key));
        }
    }
    // The copies must be complete before this call, since it removes the kept keys too.
    engine::Preferences::DeleteAll();
    for (const auto& [key, value] : kept) {
        engine::Preferences::SetString(key, value);
    }
    // Saved only after the kept values are back, so this save holds them.
    engine::Preferences::Save();
}

void DebugTools::RegisterType() {
    // Scene data finds the methods by these strings, so renaming one breaks the buttons bound to
    // it.
    engine::TypeBuilder<DebugTools>("DebugTools")
        .Method("TestCrashlyticsException", &DebugTools::TestCrashlyticsException)
        .Method("OpenAdsDebugMenu", &DebugTools::OpenAdsDebugMenu)
        .Method("AddHighscore", &DebugTools::AddHighscore)
        .Method("Rosebud", &DebugTools::Rosebud)
        .Method("TryShowReview", &DebugTools::TryShowReview)
        .Method("ClearPlayerPrefs", &DebugTools::ClearPlayerPrefs);
}

}  // namespace game
