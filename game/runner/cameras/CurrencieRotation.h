#pragma once
// CurrencieRotation: gives each currency pickup's renderer its own spin phase from where it
// stands along the track, so pickups in a row spin out of step.

#include "engine/scene/Component.h"

namespace game {

void RegisterGameTypes();

class CurrencieRotation : public engine::Component {
protected:
    void OnEnable() override;

private:
    friend void RegisterGameTypes();

    float speedRotation = 0.0f;
    float offset = 10.0f;
};

}  // namespace game
