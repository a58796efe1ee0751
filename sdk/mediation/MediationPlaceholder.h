#pragma once
// The desktop stand-in's ad: a full-screen canvas with a label and a close button, built
// from engine UI objects in the persistent scene. It closes itself after its time is up, or
// earlier through the button.

#include "engine/scene/Component.h"
#include "sdk/mediation/MediationScript.h"

namespace sdk {

class MediationPlaceholder : public engine::Component {
public:
    static void Show(MediationFormat format, float seconds);
    static void Hide();
    static bool IsShowing();

protected:
    void Update() override;

private:
    float _remaining = 0.0f;
};

}  // namespace sdk
