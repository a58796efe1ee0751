/*
 * Runs the sign-in form: field events set two validity flags, and each frame the submit button is
 * opened or closed from them and the running flag. Submitting starts a routine that awaits the
 * authentication controller, holds the waiting screen up meanwhile, and then either marks the
 * password field or hides the form. The handlers only write flags, so the button has a single
 * place that decides its state.
 */
#include "account/game/SignInView.h"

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

constexpr const char* Tag = "SignInView";
constexpr std::size_t MinPasswordLength = 5;

}  // namespace

void SignInView::Awake() {
    if (InputFieldWithError* email = _email.Get()) {
        email->OnValueChanged().Add([this](const std::string& text) { OnEmailChange(text); });
        // The mark is set when editing ends, not at each key, so a half-typed address is not shown
        // as an error.
        email->OnEndEdit().Add([this](const std::string&) {
            if (InputFieldWithError* field = _email.Get()) {
                field->SetError(!_validEmail);
            }
        });
    }
    if (InputFieldWithError* password = _password.Get()) {
        password->OnValueChanged().Add([this](const std::string& text) { OnPasswordChange(text); });
    }
    if (TweenButton* submit = _submitButton.Get()) {
        submit->OnClick().Add([this] { OnSubmitCredentials(); });
    }
}

void SignInView::OnEnable() {
    for (InputFieldWithError* field : {_email.Get(), _password.Get()}) {
        if (field != nullptr) {
            field->SetText("");
            field->SetError(false);
        }
    }
}

void SignInView::OnEmailChange(const std::string& email) {
    InputFieldWithError* field = _email.Get();
    if (field == nullptr) {
        return;
    }
    std::string normalized = AuthenticationController::NormalizeEmail(email);
    // Written back only when it differs. Should setting the text raise the change event again, the
    // second pass finds equal text and stops there.
    if (normalized != field->Text()) {
        field->SetText(normalized);
    }
    _validEmail = AuthenticationController::IsEmail(field->Text());
}

void SignInView::OnPasswordChange(const std::string& password) {
    // "abcd" has size 4 and fails, "abcde" passes. The field gets no error for a short password;
    // submit just stays closed.
    _validPass = password.size() >= MinPasswordLength;
    if (InputFieldWithError* field = _password.Get()) {
        field->SetError(false);
    }
}

void SignInView::Update() {
    if (TweenButton* submit = _submitButton.Get()) {
        submit->SetInteractable(_validEmail && _validPass && !_loggingIn);
    }
}

void SignInView::OnSubmitCredentials() {
    StartRoutine(Login());
}

engine::Task<void> SignInView::Login() {
    AuthenticationController* controller = AuthenticationController::Instance();
    InputFieldWithError* email = _email.Get();
    InputFieldWithError* password = _password.Get();
    // Leaves before the flag and the waiting screen are set, so there is nothing to undo.
    if (controller == nullptr || email == nullptr || password == nullptr) {
        co_return;
    }
    _loggingIn = true;
    WaitingScreen::ShowWaitingScreen();
    // Keeps the exception past the catch block, so that success and failure both run through the
    // same clean-up below.
    std::exception_ptr failure;
    try {
        co_await controller->Login(email->Text(), password->Text());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            engine::Log::Info(error.what(), Tag);
        } catch (...) {
            engine::Log::Info("The sign-in failed", Tag);
        }
        // Fetched again, since the field may have gone while the routine was suspended.
        if (InputFieldWithError* field = _password.Get()) {
            field->SetError(true);
        }
    }
    _loggingIn = false;
    WaitingScreen::HideWaitingScreen();
    // Hiding the form comes last, when the flag and the waiting screen are already reset for the
    // next time it opens.
    if (!failure) {
        GetSceneObject().SetActive(false);
    }
}

void SignInView::RegisterType() {
    engine::TypeBuilder<SignInView>("SignInView")
        .Field("_email", &SignInView::_email)
        .Field("_password", &SignInView::_password)
        .Field("_submitButton", &SignInView::_submitButton);
}

}  // namespace game
