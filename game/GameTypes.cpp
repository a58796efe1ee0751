#include "game/GameTypes.h"

#include "engine/TypeRegistry.h"
#include "game/flow/AState.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoader.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterAccessories.h"
#include "game/runner/character/Coin.h"
#include "game/runner/character/RandomAnimation.h"
#include "game/runner/lives/RunBalance.h"
#include "services/localization/game/LocalizationKey.h"
#include "services/localization/game/LocalizationSystem.h"
#include "services/localization/game/LocalizeTextLabel.h"

namespace game {

void RegisterGameTypes() {
    using engine::TypeBuilder;
    TypeBuilder<AState>("AState").Inherits<foundation::BackKeyListener>();
    TypeBuilder<GameManager>("GameManager").Field("_states", &GameManager::_states);
    TypeBuilder<LevelLoader>("LevelLoader");
    TypeBuilder<RunBalance>("RunBalance")
        .Field("_metersToRegenerate", &RunBalance::_metersToRegenerate)
        .Field("_maxLives", &RunBalance::_maxLives)
        .Field("_startingLife", &RunBalance::_startingLife);
    TypeBuilder<CharacterAccessories>("CharacterAccessories")
        .Field("accessoryName", &CharacterAccessories::accessoryName)
        .Field("cost", &CharacterAccessories::cost)
        .Field("premiumCost", &CharacterAccessories::premiumCost)
        .Field("accessoryIcon", &CharacterAccessories::accessoryIcon);
    TypeBuilder<Character>("Character")
        .Field("characterName", &Character::characterName)
        .Field("cost", &Character::cost)
        .Field("premiumCost", &Character::premiumCost)
        .Field("accessories", &Character::accessories)
        .Field("animator", &Character::animator)
        .Field("icon", &Character::icon)
        .Field("powerUpEffect", &Character::powerUpEffect)
        .Field("powerUpdDuration", &Character::powerUpdDuration)
        .Field("powerUpCooldown", &Character::powerUpCooldown)
        .Field("jumpSound", &Character::jumpSound)
        .Field("hitSound", &Character::hitSound)
        .Field("deathSound", &Character::deathSound)
        .Field("Description", &Character::Description);
    TypeBuilder<RandomAnimation>("RandomAnimation")
        .Field("parameter", &RandomAnimation::parameter)
        .Field("count", &RandomAnimation::count);
    TypeBuilder<Coin>("Coin").Field("isPremium", &Coin::isPremium);
    TypeBuilder<LocalizationKey>("LocalizationKey")
        .Field("_key", &LocalizationKey::_key)
        .Field("_fallback", &LocalizationKey::_fallback);
    TypeBuilder<LocalizationSystem>("LocalizationSystem");
    TypeBuilder<LocalizeTextLabel::LocalizationField>("LocalizationField")
        .Field("textField", &LocalizeTextLabel::LocalizationField::textField)
        .Field("_localizationKey", &LocalizeTextLabel::LocalizationField::_localizationKey)
        .Field("args", &LocalizeTextLabel::LocalizationField::args);
    TypeBuilder<LocalizeTextLabel>("LocalizeTextLabel")
        .Field("_localizationFields", &LocalizeTextLabel::_localizationFields);
}

}  // namespace game
