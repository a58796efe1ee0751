/*
 * Checks the registration inputs as they are typed and runs the account creation. The change
 * handlers wired in Awake store their verdicts in flags and mark the fields; Update turns those
 * flags into the state of the submit button on each call. A click starts Submit as a routine,
 * which raises `_registering` for as long as the request runs. Each widget reference is tested for
 * null before use, so a popup with a missing widget skips that part.
 */
#include "account/game/RegistrationView.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "account/game/AuthenticationController.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "game/ui/InputFieldWithError.h"
#include "game/ui/TweenButton.h"
#include "game/ui/WaitingScreen.h"

namespace game {
namespace {

constexpr const char* Tag = "RegistrationView";
constexpr std::size_t MinPasswordLength = 6;

bool ContainsIgnoringCase(const std::string& text, const std::string& word) {
    auto found = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        // tolower is undefined for negative values other than EOF, and a plain char may be
        // negative for non-ASCII bytes, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return found != text.end();
}

}  // namespace

void RegistrationView::Awake() {
    if (InputFieldWithError* email = _emailInput.Get()) {
        email->OnValueChanged().Add([this](const std::string& text) { OnEmailChange(text); });
    }
    if (InputFieldWithError* password = _passwordInput.Get()) {
        password->OnValueChanged().Add([this](const std::string& text) { OnPasswordChange(text); });
    }
    if (InputFieldWithError* confirmation = _confirmPasswordInput.Get()) {
        confirmation->OnValueChanged().Add([this](const std::string& text) { OnConfirmationPasswordChange(text); });
    }
    if (TweenButton* submit = _submitButton.Get()) {
        submit->OnClick().Add([this] { OnSubmit(); });
    }
}

void RegistrationView::OnEnable() {
    InputFieldWithError* fields[] = {_emailInput.Get(), _passwordInput.Get(), _confirmPasswordInput.Get()};
    for (InputFieldWithError* field : fields) {
        if (field != nullptr) {
            field->SetText("");
        }
    }
    // A separate pass after the texts, because a reset that fires the change handlers can mark
    // fields again, even a neighbouring one: the password handler also judges the confirmation.
    for (InputFieldWithError* field : fields) {
        if (field != nullptr) {
            field->SetError(false);
        }
    }
}

void RegistrationView::OnEmailChange(const std::string& email) {
    _validEmail = AuthenticationController::IsEmail(email);
    if (InputFieldWithError* field = _emailInput.Get()) {
        field->SetError(!_validEmail);
    }
}

void RegistrationView::OnPasswordChange(const std::string& password) {
    _validPassword = password.size() >= MinPasswordLength;
    if (InputFieldWithError* field = _passwordInput.Get()) {
        field->SetError(!_validPassword);
    }
    // The match depends on both fields, so a password edit must judge the confirmation again. With
    // "secret" in both, changing the password to "secret1" would otherwise leave
    // `_passwordsMatches` true.
    if (InputFieldWithError* confirmation = _confirmPasswordInput.Get()) {
        OnConfirmationPasswordChange(confirmation->Text());
    }
}

void RegistrationView::OnConfirmationPasswordChange(const std::string& confirmationPassword) {
    InputFieldWithError* password = _passwordInput.Get();
    InputFieldWithError* confirmation = _confirmPasswordInput.Get();
    // Without a password field nothing can match. Two empty texts do match, but the length rule
    // still keeps submit closed then.
    _passwordsMatches = password != nullptr && confirmationPassword == password->Text();
    if (confirmation == nullptr) {
        return;
    }
    if (_passwordsMatches) {
        confirmation->SetError(false);
    } else {
        confirmation->SetErrorMessage(_passwordsDoesntMatchErrorKey.Localize());
    }
}

void RegistrationView::Update() {
    if (TweenButton* submit = _submitButton.Get()) {
        submit->SetInteractable(_validEmail && _validPassword && _passwordsMatches && !_registering);
    }
}

void RegistrationView::OnSubmit() {
    StartRoutine(Submit());
}

engine::Task<void> RegistrationView::Submit() {
    AuthenticationController* controller = AuthenticationController::Instance();
    InputFieldWithError* email = _emailInput.Get();
    InputFieldWithError* password = _passwordInput.Get();
    // Leaves before the waiting screen is shown and the flag is raised, so there is nothing to
    // undo on this path.
    if (controller == nullptr || email == nullptr || password == nullptr) {
        co_return;
    }
    WaitingScreen::ShowWaitingScreen();
    _registering = true;
    std::string message;
    bool failed = false;
    try {
        co_await controller->CreateAccount(email->Text(), password->Text());
    } catch (const std::exception& error) {
        failed = true;
        message = error.what();
    } catch (...) {
        // Something thrown that is not a std::exception leaves `message` empty, which selects the
        // unknown-error text below.
        failed = true;
    }
    if (failed) {
        engine::Log::Info(message, Tag);
        if (InputFieldWithError* confirmation = _confirmPasswordInput.Get()) {
            // The kind of failure is told only by the word "registered" in the error message, in
            // whatever case. A change to that wording on the throwing side would switch the popup
            // to the unknown-error text.
            const LocalizationKey& text =
                ContainsIgnoringCase(message, "registered") ? _emailAlreadyRegisteredErrorKey : _unknownErrorKey;
            confirmation->SetErrorMessage(text.Localize());
        }
    }
    // Reached after success and failure alike, because both catch blocks fall through. After a
    // failure the popup stays open and the validity flags are unchanged, so the next Update can
    // open submit again.
    _registering = false;
    WaitingScreen::HideWaitingScreen();
    if (!failed) {
        // Deactivation comes last, once the flag is lowered and the waiting screen hidden, so
        // neither step depends on code running after the object is inactive.
        GetSceneObject().SetActive(false);
    }
}

// The registered names are strings independent of the C++ identifiers, so renaming a member does
// not rename its entry. The four bool flags are runtime state and are not registered.
void RegistrationView::RegisterType() {
    engine::TypeBuilder<RegistrationView>("RegistrationView")
        .Field("_emailInput", &RegistrationView::_emailInput)
        .Field("_passwordInput", &RegistrationView::_passwordInput)
        .Field("_confirmPasswordInput", &RegistrationView::_confirmPasswordInput)
        .Field("_submitButton", &RegistrationView::_submitButton)
        .Field("_passwordsDoesntMatchErrorKey", &RegistrationView::_passwordsDoesntMatchErrorKey)
        .Field("_emailAlreadyRegisteredErrorKey", &RegistrationView::_emailAlreadyRegisteredErrorKey)
        .Field("_unknownErrorKey", &RegistrationView::_unknownErrorKey);
}

}  // namespace game
