/*
 * Subscribes PlayAudio to a button's click in Start and removes it in OnDestroy by the stored id.
 * The callback captures this, so it must not outlive the trigger. Both steps skip a missing
 * button.
 */
#include "services/audio/game/ButtonAudioTrigger.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void ButtonAudioTrigger::Start() {
    AAudioTrigger::Start();
    if (engine::Button* button = _button.Get()) {
        _subscription = button->OnClick().Add([this] { PlayAudio(); });
    }
}

void ButtonAudioTrigger::OnDestroy() {
    if (engine::Button* button = _button.Get()) {
        button->OnClick().Remove(_subscription);
    }
}

void ButtonAudioTrigger::RegisterType() {
    engine::TypeBuilder<ButtonAudioTrigger>("ButtonAudioTrigger")
        .Inherits<AAudioTrigger>()
        .Field("_button", &ButtonAudioTrigger::_button);
}

}  // namespace game
