#pragma once
// DebugTools: the developer panel's actions (crash test, the ad mediation's test menu, score
// and currency cheats, a review prompt, a preference wipe), bound to its buttons in the scene.
// The panel removes its own object on its first frame, so a normal run never sees it; it is
// compiled into developer builds only (TESSALY_DEVELOPER_BUILD).

#include "engine/scene/Component.h"

namespace game {

class DebugTools : public engine::Component {
public:
    // The preference that holds billing's purchases still to be finished; the wipe keeps it,
    // or a purchase paid for but not yet delivered would be lost.
    static constexpr const char* PendingPurchasesKey = "com.hollin.zentari.ztcore_pending_purchase";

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
