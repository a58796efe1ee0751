#pragma once
// TweenButtonAudioTrigger: plays on every click of an animated button, from its start to its
// destruction.

#include "engine/core/Event.h"
#include "game/ui/TweenButton.h"
#include "services/audio/game/AAudioTrigger.h"

namespace game {

class TweenButtonAudioTrigger : public AAudioTrigger {
public:
    void PlayAudio() override { PlayFollowing(nullptr); }

    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<TweenButton> _button;
    engine::EventId _subscription = 0;
};

}  // namespace game
