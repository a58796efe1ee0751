#pragma once
// LegalWizard: the first-run legal wizard (terms and birth year, then ad consent) on the
// WizardController of its own object. Each time it is enabled it runs the wizard and, once
// every step is done, loads the next scene in place of the loaded ones. A failed step leaves
// the player on the wizard's error object.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class LegalWizard : public engine::Component {
public:
    // Scene data: the address of the scene loaded when the wizard is done.
    std::string _nextScene;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;
};

}  // namespace game
