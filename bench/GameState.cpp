/*
 * Resets static holders in a fixed order without needing an engine, so benchmarks call it before a
 * world exists or while one lives.
 */
#include "bench/GameState.h"

#include "foundation/MainThreadRunner.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/Coin.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/ui/CountDownScreen.h"

namespace bench {

void ForgetGameState() {
    game::Coin::coinPool.reset();
    game::ThemeDatabase::Reset();
    game::CountDownScreen::Reset();
    game::PlayerData::Destroy();
    foundation::MainThreadRunner::Reset();
}

}  // namespace bench
