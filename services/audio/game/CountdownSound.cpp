#include "services/audio/game/CountdownSound.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"

namespace game {

// The object stays shown for the start delay and the whole clip, so hiding it (which stops
// its source) never cuts the sound's last half second.
void CountdownSound::OnEnable() {
    m_Source = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    engine::AudioSource* source = m_Source.Get();
    if (source == nullptr || !source->Clip()) {
        m_TimeToDisable = 0.0f;
        return;
    }
    m_TimeToDisable = source->Clip()->Length() + k_StartDelay;
    source->PlayDelayed(k_StartDelay);
}

void CountdownSound::Update() {
    m_TimeToDisable -= engine::Time::DeltaTime();
    if (m_TimeToDisable < 0.0f) {
        GetSceneObject().SetActive(false);
    }
}

void CountdownSound::RegisterType() { engine::TypeBuilder<CountdownSound>("CountdownSound"); }

}  // namespace game
