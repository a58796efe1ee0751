#pragma once
// InputFieldWithError: a text field with an error mark. It wraps the engine's input field (a
// password field masks what it shows through the field's content type), shows or hides the
// error border and, where the field has one, the error text below it.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class InputField;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class InputFieldWithError : public engine::Component {
public:
    const std::string& Text() const;
    // A change raises OnValueChanged, as typing does.
    void SetText(const std::string& text);
    engine::Event<const std::string&>& OnValueChanged();
    engine::Event<const std::string&>& OnEndEdit();

    // Shows or hides the error border, and the error text when the field has one.
    void SetError(bool status);
    // Shows the error with this message in the error text, when the field has one.
    void SetErrorMessage(const std::string& message);
    bool HasError() const { return _hasError; }

    static void RegisterType();

private:
    engine::InputField& Field() const;

    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::SceneObject> _errorBorder;
    engine::Ref<engine::Text> _errorText;
    bool _hasError = false;
};

}  // namespace game
