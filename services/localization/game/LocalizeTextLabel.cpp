/*
 * Walks a screen's list of fields at start and writes each localized text into its label. The
 * stored arguments are plain strings, passed to the key's Localize, which does the lookup, the
 * fallback and the formatting.
 */
#include "services/localization/game/LocalizeTextLabel.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "services/localization/game/LocalizationSystem.h"

namespace game {

void LocalizeTextLabel::Start() {
    UpdateLocalizedText();
}

void LocalizeTextLabel::UpdateLocalizedText() {
    for (std::size_t i = 0; i < _localizationFields.size(); ++i) {
        const LocalizationField& field = _localizationFields[i];
        engine::Text* label = field.textField.Get();
        if (label == nullptr) {
            // The index and object name locate the faulty entry in the scene data. The loop goes
            // on, so one unwired label does not leave later ones unfilled.
            engine::Log::Warning("Field " + std::to_string(i) + " of '" + GetSceneObject().Name() +
                                     "' has no text label: " + field._localizationKey.ToString(),
                                 "LocalizeTextLabel");
            continue;
        }
        // Each string becomes one FormatArgument, so args[0] fills {0}; a value like "3, 2, 1"
        // stays a single argument.
        std::vector<FormatArgument> arguments(field.args.begin(), field.args.end());
        label->SetText(field._localizationKey.Localize(arguments));
    }
}

void LocalizeTextLabel::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<LocalizeTextLabel::LocalizationField>("LocalizationField")
        .Field("textField", &LocalizeTextLabel::LocalizationField::textField)
        .Field("_localizationKey", &LocalizeTextLabel::LocalizationField::_localizationKey)
        .Field("args", &LocalizeTextLabel::LocalizationField::args);
    TypeBuilder<LocalizeTextLabel>("LocalizeTextLabel")
        .Field("_localizationFields", &LocalizeTextLabel::_localizationFields);
}

}  // namespace game
