#pragma once
// SignInView: the e-mail sign-in popup. The address is kept trimmed and in lower case as it is
// typed, the password needs at least 5 characters, and submit is open only while both hold and
// no sign-in runs. A failure marks the password field and leaves the form open; a success
// closes it.

#include <string>

#include "account/game/AuthenticationController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace game {

class InputFieldWithError;
class TweenButton;

class SignInView : public engine::Component {
public:
    static constexpr const char* EMAIL_PATTERN = AuthenticationController::EMAIL_PATTERN;

    void OnEmailChange(const std::string& email);
    void OnPasswordChange(const std::string& password);
    void OnSubmitCredentials();

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Task<void> Login();

    engine::Ref<InputFieldWithError> _email;
    engine::Ref<InputFieldWithError> _password;
    engine::Ref<TweenButton> _submitButton;
    bool _loggingIn = false;
    bool _validPass = false;
    bool _validEmail = false;
};

}  // namespace game
