/*
 * Edits one line of UTF-8 text under a character limit and a content type. Text from code or scene
 * data goes whole through Kept, typed text goes character by character through Update, and both
 * ask Accepts, which judges a character against the text already taken. Changed then refreshes the
 * label before it tells listeners. Focus gates Update: OnPointerDown or OnSelect sets it, and
 * DeactivateInputField clears it and reports the end of the edit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The dot and the at sign are left out because AcceptsEmail limits where they may come.
constexpr std::string_view kEmailSpecials = "!#$%&'*+-/=?^_`{|}~";

// Bytes of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// Calls `visit` with each character (one UTF-8 sequence) of `text`.
template <class Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    for (std::size_t at = 0; at < text.size();) {
        // A sequence cut off by the end of the text is visited as the bytes that are left; the
        // length is at least 1, so the loop ends.
        std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        visit(text.substr(at, length));
        at += length;
    }
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    ForEachCharacter(text, [&count](std::string_view) { ++count; });
    return count;
}

// Steps back over the continuation bytes (10xxxxxx) to the lead byte: for 61 C3 A9 it stops at 2
// and erases from 1, leaving 61.
void DropLastCharacter(std::string& text) {
    std::size_t at = text.size();
    while (at > 0 && (static_cast<unsigned char>(text[at - 1]) & 0xC0) == 0x80) {
        --at;
    }
    text.erase(at > 0 ? at - 1 : 0);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool AcceptsNumber(const std::string& soFar, char c, bool decimal) {
    if (IsDigit(c)) {
        return true;
    }
    if (c == '-') {
        return soFar.empty();
    }
    return decimal && c == '.' && soFar.find('.') == std::string::npos;
}

// Drops single characters rather than judging the whole address: a@b@c is kept as a@bc and a..b as
// a.b.
bool AcceptsEmail(const std::string& soFar, char c) {
    if (IsAsciiLetter(c) || IsDigit(c) || kEmailSpecials.find(c) != std::string_view::npos) {
        return true;
    }
    if (c == '@') {
        return soFar.find('@') == std::string::npos;
    }
    return c == '.' && (soFar.empty() || soFar.back() != '.');
}

bool Masked(InputContentType type) { return type == InputContentType::Password || type == InputContentType::Pin; }

}  // namespace

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(limit, 0);
    // Cuts the present text to the new limit; listeners hear of it only if something was dropped.
    Set(_text, true);
}

void InputField::SetContentType(InputContentType type) {
    _contentType = type;
    Set(_text, true);
    // Set returns early when the text stays the same, yet the masking may have changed: abc must
    // turn into *** on a switch to Password.
    UpdateLabel();
}

void InputField::SetTextComponent(Text* label) {
    _textComponent = label;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    _focused = true;
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    // Cleared before the selection, so that a nested call through OnDeselect returns at the check
    // above and the end is reported once.
    _focused = false;
    if (EventSystem::CurrentSelectedGameObject() == &GetSceneObject()) {
        EventSystem::SetSelectedGameObject(nullptr);
    }
    InvokePersistentCalls(_onEndEditCalls, _text, *this);
    _onEndEdit.Invoke(_text);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    EventSystem::SetSelectedGameObject(&GetSceneObject());
    ActivateInputField();
}

void InputField::Awake() {
    // Scene data fills the text field directly, without Set, so the limit and content type are
    // applied here, and no change is raised.
    _text = Kept(_text);
    UpdateLabel();
}

void InputField::Update() {
    if (!_focused) {
        return;
    }
    bool changed = false;
    ForEachCharacter(Input::InputString(), [&](std::string_view character) {
        // Counted again for each character because the text grows: with limit 3 and ab present,
        // typing cd adds c and refuses d.
        bool room = _characterLimit == 0 || CharacterCount(_text) < static_cast<std::size_t>(_characterLimit);
        if (room && Accepts(_text, character)) {
            _text += character;
            changed = true;
        }
    });
    if (Input::GetKeyDown(KeyCode::Backspace) && !_text.empty()) {
        DropLastCharacter(_text);
        changed = true;
    }
    if (changed) {
        Changed(true);
    }
    // Comes last, so text typed in the same frame is part of what OnEndEdit reports.
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
    }
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Set(const std::string& text, bool notify) {
    std::string kept = Kept(text);
    if (kept == _text) {
        return;
    }
    _text = std::move(kept);
    Changed(notify);
}

std::string InputField::Kept(std::string_view text) const {
    std::string kept;
    std::size_t count = 0;
    // Both rules look at what was kept, not at the input: for IntegerNumber with limit 2, 1-23
    // gives 12.
    ForEachCharacter(text, [&](std::string_view character) {
        bool room = _characterLimit == 0 || count < static_cast<std::size_t>(_characterLimit);
        if (room && Accepts(kept, character)) {
            kept += character;
            ++count;
        }
    });
    return kept;
}

bool InputField::Accepts(const std::string& soFar, std::string_view character) const {
    unsigned char first = static_cast<unsigned char>(character.front());
    if (character.size() == 1 && (first < 0x20 || first == 0x7F)) {
        return false;  // one line: no control characters
    }
    // A multi-byte character becomes a zero character, which the ASCII rules refuse; the types
    // under default take it whole.
    char c = character.size() == 1 ? character.front() : '\0';
    switch (_contentType) {
        case InputContentType::IntegerNumber:
        case InputContentType::Pin:
            return AcceptsNumber(soFar, c, false);
        case InputContentType::DecimalNumber:
            return AcceptsNumber(soFar, c, true);
        case InputContentType::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c);
        case InputContentType::EmailAddress:
            return AcceptsEmail(soFar, c);
        default:
            return true;
    }
}

void InputField::Changed(bool notify) {
    UpdateLabel();
    if (notify) {
        InvokePersistentCalls(_onValueChangedCalls, _text, *this);
        _onValueChanged.Invoke(_text);
    }
}

void InputField::UpdateLabel() {
    if (Text* label = _textComponent.Get()) {
        // One star per character, not per byte.
        label->SetText(Masked(_contentType) ? std::string(CharacterCount(_text), '*') : _text);
    }
    if (Graphic* placeholder = _placeholder.Get()) {
        placeholder->GetSceneObject().SetActive(_text.empty());
    }
}

void InputField::RegisterType() {
    TypeBuilder<InputField>("InputField")
        .Inherits<Selectable>()
        .Field("text", &InputField::_text)
        .Field("characterLimit", &InputField::_characterLimit)
        .Field("contentType", &InputField::_contentType)
        .Field("textComponent", &InputField::_textComponent)
        .Field("placeholder", &InputField::_placeholder)
        .Field("onValueChanged", &InputField::_onValueChangedCalls)
        .Field("onEndEdit", &InputField::_onEndEditCalls);
}

}  // namespace engine
