/*
 * Connects a tab to the button on its own object and passes selection on to it. The set-up runs on
 * demand: Select and Unselect both call Initialize first, so either may come first. A TweenButton
 * is preferred and is the one that shows selection; a plain Button just delivers clicks.
 */
#include "game/ui/TabButton.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void TabButton::Initialize() {
    // Without this guard each Select or Unselect would add another handler, and one click would
    // run OnButtonClicked several times.
    if (_isInitialized) {
        return;
    }
    _tweenButton = GetComponent<TweenButton>();
    _button = GetComponent<engine::Button>();
    if (_tweenButton) {
        _clickSubscription = _tweenButton->OnClick().Add([this] { OnButtonClicked(); });
    } else if (_button) {
        _clickSubscription = _button->OnClick().Add([this] { OnButtonClicked(); });
    }
    _isInitialized = true;
}

void TabButton::Select() {
    Initialize();
    if (_tweenButton) {
        _tweenButton->SetSelected(true);
    }
}

void TabButton::Unselect() {
    Initialize();
    if (_tweenButton && _tweenButton->Selected()) {
        _tweenButton->StateRemoved(TweenButton::State::Selected);
    }
}

void TabButton::OnDestroy() {
    // 0 stands for no subscription, as when Initialize never ran or found no button.
    if (_clickSubscription == 0) {
        return;
    }
    // Tests the buttons in the same order as Initialize, so the id goes back to the event that
    // issued it.
    if (_tweenButton) {
        _tweenButton->OnClick().Remove(_clickSubscription);
    } else if (_button) {
        _button->OnClick().Remove(_clickSubscription);
    }
    _clickSubscription = 0;
}

void TabButton::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<TabButton>("TabButton")
        .Field("_buttonId", &TabButton::_buttonId)
        .Field("_textField", &TabButton::_textField)
        .Field("_thumbField", &TabButton::_thumbField)
        .Field("_alertNotification", &TabButton::_alertNotification);
}

}  // namespace game
