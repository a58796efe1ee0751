#pragma once
// ButtonAudioTrigger: plays on every click of a standard button, from its start to its
// destruction.

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "services/audio/game/AAudioTrigger.h"

namespace game {

class ButtonAudioTrigger : public AAudioTrigger {
public:
    void PlayAudio() override { PlayFollowing(nullptr); }

    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> _button;
    engine::EventId _subscription = 0;
};

}  // namespace game
