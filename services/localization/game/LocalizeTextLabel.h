#pragma once
// Fills a screen's text labels in the current language once, when the screen starts. Labels
// keep that text: a screen made later sees whatever texts are current by then.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "services/localization/game/LocalizationKey.h"

namespace game {

class LocalizeTextLabel : public engine::Component {
public:
    struct LocalizationField {
        engine::Ref<engine::Text> TextField() const { return textField; }
        const game::LocalizationKey& LocalizationKey() const { return _localizationKey; }
        const std::vector<std::string>& Args() const { return args; }

        engine::Ref<engine::Text> textField;
        game::LocalizationKey _localizationKey;
        std::vector<std::string> args;
    };

    const std::vector<LocalizationField>& LocalizationFields() const { return _localizationFields; }

    // Sets every field's label, in order. A field without a label is logged and skipped.
    void UpdateLocalizedText();

    // Scene data.
    std::vector<LocalizationField> _localizationFields;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Start() override;
};

}  // namespace game
