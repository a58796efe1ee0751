#pragma once
// CountdownSound: plays its object's count-down sound half a second after it is shown and
// hides the object once the sound is over.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class CountdownSound : public engine::Component {
public:
    static constexpr float k_StartDelay = 0.5f;

    static void RegisterType();

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> m_Source;
    float m_TimeToDisable = 0.0f;
};

}  // namespace game
