#pragma once
// The fixture of a whole game session in the test's own engine: the process-wide game state
// (profile, catalogues, overlays, ad system, mediation stand-in) forgotten before and after.

#include "ads/system/OQAdSystem.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/Coin.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/ui/CountDownScreen.h"
#include "sdk/mediation/MediationSdk.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

class GameSessionTest : public EngineTest {
protected:
    GameSessionTest() {
        game::ThemeDatabase::Reset();
        game::CountDownScreen::Reset();
        game::PlayerData::Destroy();
    }
    // Before the engine goes: the mediation stand-in's worker may still be reporting.
    void TearDown() override {
        ads::OQAdSystem::Reset();
        sdk::MediationSdk::Uninstall();
        EngineTest::TearDown();
    }
    ~GameSessionTest() override {
        game::Coin::coinPool.reset();
        game::ThemeDatabase::Reset();
        game::PlayerData::Destroy();
    }
};

}  // namespace testsupport
