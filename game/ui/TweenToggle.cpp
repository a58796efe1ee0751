/*
 * Links a button's click event with a stored boolean: a click flips the value, and SetSelected
 * passes it on to the button. Without a button the value still changes and can be observed.
 */
#include "game/ui/TweenToggle.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void TweenToggle::SetSelected(bool value) {
    _selected.SetValue(value);
    if (_button) {
        _button->SetSelected(value);
    }
}

void TweenToggle::Awake() {
    _button = GetComponent<TweenButton>();
    if (!_button) {
        engine::Log::Warning("TweenToggle: '" + GetSceneObject().Name() + "' has no TweenButton to switch");
        return;
    }
    _clickSubscription = _button->OnClick().Add([this] { ToggleSelection(); });
}

void TweenToggle::OnDestroy() {
    // The handler captures this, so it must not outlive the toggle.
    if (_button && _clickSubscription != 0) {
        _button->OnClick().Remove(_clickSubscription);
    }
    _clickSubscription = 0;
}

void TweenToggle::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<TweenToggle>("TweenToggle").Method("ToggleSelection", &TweenToggle::ToggleSelection);
}

}  // namespace game
