#pragma once
// TabButton: one tab of a tab bar. It takes its clicks from the TweenButton on its object, or
// else from a standard button there, and reports them with its id; selection shows through
// the TweenButton's Selected state.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenButton.h"

namespace game {

class TabButton : public engine::Component {
public:
    // Idempotent: runs when the tab is created and, lazily, before a select or an unselect.
    void Initialize();
    void Select();
    void Unselect();
    void OnButtonClicked() { OnClick.Invoke(_buttonId); }

    engine::Text* TextField() const { return _textField.Get(); }
    engine::Image* ThumbField() const { return _thumbField.Get(); }
    engine::SceneObject* AlertNotification() const { return _alertNotification.Get(); }
    int Id() const { return _buttonId; }
    void SetId(int id) { _buttonId = id; }

    engine::Event<int> OnClick;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override { Initialize(); }
    void OnDestroy() override;

private:
    int _buttonId = 0;
    engine::Ref<engine::Text> _textField;
    engine::Ref<engine::Image> _thumbField;
    engine::Ref<engine::SceneObject> _alertNotification;
    engine::Ref<engine::Button> _button;
    engine::Ref<TweenButton> _tweenButton;
    bool _isInitialized = false;
    engine::EventId _clickSubscription = 0;
};

}  // namespace game
