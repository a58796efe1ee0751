#include "game/GameTypes.h"

#include "engine/TypeRegistry.h"
#include "game/flow/AState.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoader.h"
#include "services/localization/game/LocalizationKey.h"
#include "services/localization/game/LocalizationSystem.h"
#include "services/localization/game/LocalizeTextLabel.h"

namespace game {

void RegisterGameTypes() {
    using engine::TypeBuilder;
    TypeBuilder<AState>("AState").Inherits<foundation::BackKeyListener>();
    TypeBuilder<GameManager>("GameManager").Field("_states", &GameManager::_states);
    TypeBuilder<LevelLoader>("LevelLoader");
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
