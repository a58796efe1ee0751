#pragma once
// InputField: a one-line text entry. A primary press selects it and starts editing; while it
// edits, the frame's typed text (Input::InputString) is added, Backspace takes the last
// character off and Return ends the edit, as does selecting anything else or disabling the
// field. Text from any source, code included, is kept to the character limit (characters, not
// bytes; 0 for none) and to what the content type accepts; OnValueChanged is raised with
// the text whenever the kept text changed, OnEndEdit with the text when an edit ends, each after
// the calls scene data bound to it.
// The label shows the text (masked for passwords and pins); the placeholder shows while the
// text is empty.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

// Name takes what Standard takes; Password and Pin also mask the label.
enum class InputContentType : int {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<InputContentType> {
    static constexpr std::array<std::pair<InputContentType, std::string_view>, 9> values{{
        {InputContentType::Standard, "Standard"},
        {InputContentType::Autocorrected, "Autocorrected"},
        {InputContentType::IntegerNumber, "IntegerNumber"},
        {InputContentType::DecimalNumber, "DecimalNumber"},
        {InputContentType::Alphanumeric, "Alphanumeric"},
        {InputContentType::Name, "Name"},
        {InputContentType::EmailAddress, "EmailAddress"},
        {InputContentType::Password, "Password"},
        {InputContentType::Pin, "Pin"},
    }};
};

class InputField : public Selectable, public IPointerDownHandler, public ISelectHandler, public IDeselectHandler {
public:
    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    InputContentType ContentType() const { return _contentType; }
    void SetContentType(InputContentType type);
    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* label);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Set(const std::string& text, bool notify);
    // `text` cut to the limit, keeping only the characters the content type accepts.
    std::string Kept(std::string_view text) const;
    bool Accepts(const std::string& soFar, std::string_view character) const;
    void Changed(bool notify);
    void UpdateLabel();

    std::string _text;
    int _characterLimit = 0;
    InputContentType _contentType = InputContentType::Standard;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    bool _focused = false;
    std::vector<PersistentCall> _onValueChangedCalls;
    std::vector<PersistentCall> _onEndEditCalls;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
};

}  // namespace engine
