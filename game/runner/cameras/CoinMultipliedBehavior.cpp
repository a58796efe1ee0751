/*
 * Sets the coin's animator from the collider's multiplier when the coin is placed, then keeps it
 * up to date through two event handlers until the coin is destroyed.
 */
#include "game/runner/cameras/CoinMultipliedBehavior.h"

#include "engine/types/TypeRegistry.h"
#include "game/runner/character/CharacterCollider.h"

namespace game {

void CoinMultipliedBehavior::SetChange(int value) {
    if (_animator) {
        _animator->SetInteger(CHANGE_HASH, value);
    }
}

void CoinMultipliedBehavior::WatchForMultiplierBonus(CharacterCollider& character) {
    // Done on each call, before the early return, because a reused coin may be placed while a
    // bonus is already running or after it ended.
    SetChange(character.CoinsMultiplier());
    // Handlers are added once per coin; later calls refresh the value but keep the first
    // subscription.
    if (_initialized) {
        return;
    }
    _characterCollider = &character;
    _startedHandler = character.OnMultiplierBonusStarted.Add([this] { SetChange(2); });
    _endedHandler = character.OnMultiplierBonusEnded.Add([this] { SetChange(1); });
    _initialized = true;
}

void CoinMultipliedBehavior::OnDestroy() {
    if (!_characterCollider) {
        return;
    }
    // Both handlers capture this coin, so they must not outlive it.
    _characterCollider->OnMultiplierBonusStarted.Remove(_startedHandler);
    _characterCollider->OnMultiplierBonusEnded.Remove(_endedHandler);
}

void CoinMultipliedBehavior::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<CoinMultipliedBehavior>("CoinMultipliedBehavior")
        .Field("_animator", &CoinMultipliedBehavior::_animator);
}

}  // namespace game
