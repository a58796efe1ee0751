/*
 * Subscribes PlayAudio to a button's click event at start and removes it at destruction, with the
 * id kept from Add as the link between the two.
 */
#include "services/audio/game/TweenButtonAudioTrigger.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void TweenButtonAudioTrigger::Start() {
    AAudioTrigger::Start();
    if (TweenButton* button = _button.Get()) {
        _subscription = button->OnClick().Add([this] { PlayAudio(); });
    }
}

void TweenButtonAudioTrigger::OnDestroy() {
    // Both ends look the button up again, so an empty reference skips the step.
    if (TweenButton* button = _button.Get()) {
        button->OnClick().Remove(_subscription);
    }
}

void TweenButtonAudioTrigger::RegisterType() {
    engine::TypeBuilder<TweenButtonAudioTrigger>("TweenButtonAudioTrigger")
        .Inherits<AAudioTrigger>()
        .Field("_button", &TweenButtonAudioTrigger::_button);
}

}  // namespace game
