#pragma once
// CurrencieRotation: gives each currency pickup's renderer its own spin phase from where it
// stands along the track, so pickups in a row spin out of step.

#include "engine/scene/Component.h"

namespace game {

class CurrencieRotation : public engine::Component {
public:
    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;

private:
    float speedRotation = 0.0f;
    float offset = 10.0f;
};

}  // namespace game
