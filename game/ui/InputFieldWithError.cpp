/*
 * Forwards text and its change events to the engine's input field, and keeps an error flag in step
 * with the objects that display it. The input field is required, so text access throws without it;
 * the border and the error text are optional and are skipped when unset.
 */
#include "game/ui/InputFieldWithError.h"

#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

engine::InputField& InputFieldWithError::Field() const {
    engine::InputField* field = _inputField.Get();
    // Text, SetText and both event accessors go through here, so an unset reference gives a
    // logic_error instead of a null dereference.
    if (field == nullptr) {
        throw std::logic_error("InputFieldWithError has no input field");
    }
    return *field;
}

const std::string& InputFieldWithError::Text() const {
    return Field().GetText();
}

void InputFieldWithError::SetText(const std::string& text) {
    Field().SetText(text);
}

engine::Event<const std::string&>& InputFieldWithError::OnValueChanged() {
    return Field().OnValueChanged();
}

engine::Event<const std::string&>& InputFieldWithError::OnEndEdit() {
    return Field().OnEndEdit();
}

void InputFieldWithError::SetError(bool status) {
    _hasError = status;
    if (engine::SceneObject* border = _errorBorder.Get()) {
        border->SetActive(status);
    }
    if (engine::Text* text = _errorText.Get()) {
        text->GetSceneObject().SetActive(status);
    }
}

void InputFieldWithError::SetErrorMessage(const std::string& message) {
    // Activates the text's object before the message is written. A later SetError(false) hides the
    // message but does not clear it.
    SetError(true);
    if (engine::Text* text = _errorText.Get()) {
        text->SetText(message);
    }
}

void InputFieldWithError::RegisterType() {
    engine::TypeBuilder<InputFieldWithError>("InputFieldWithError")
        .Field("_inputField", &InputFieldWithError::_inputField)
        .Field("_errorBorder", &InputFieldWithError::_errorBorder)
        .Field("_errorText", &InputFieldWithError::_errorText);
}

}  // namespace game
