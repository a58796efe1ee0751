#pragma once
// DebugTools: the developer panel's actions (crash test, the ad mediation's test menu, score
// and currency cheats, a review prompt, a preference wipe), bound to its buttons in the scene.
// The panel removes its own object on its first frame, so a normal run never sees it; it is
// compiled into developer builds only (TESSALY_DEVELOPER_BUILD).

#include <string>
#include <vector>

#include "billing/persistence/PreferencesPersistence.h"
#include "engine/scene/Component.h"

namespace game {

class DebugTools : public engine::Component {
public:
    // The preference that holds billing's purchases still to be finished.
    static constexpr const char* PendingPurchasesKey = billing::PendingPurchasesPersistence::ConsumablePurchaseKey;
    // What the wipe keeps: billing's purchases still to be finished (and an unreadable copy of
    // them) and its notes of registrations sent and answered, or a purchase paid for but not yet
    // delivered, or one whose registration answer was lost, would never be credited.
    static std::vector<std::string> KeptPreferences();

    [[noreturn]] void TestCrashlyticsException();
    void OpenAdsDebugMenu();
    void AddHighscore();
    void Rosebud();
    void TryShowReview();
    void ClearPlayerPrefs();

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Start() override;
};

}  // namespace game
