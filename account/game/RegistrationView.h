#pragma once
// RegistrationView: the registration popup. The address must be one (as typed, compared in
// lower case), the password at least 6 characters and the confirmation equal to it; submit is
// open only while all three hold and no registration runs. A failure shows the already-
// registered text or the unknown-error text in the confirmation field; a success closes it.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "services/localization/game/LocalizationKey.h"

namespace game {

class InputFieldWithError;
class TweenButton;

class RegistrationView : public engine::Component {
public:
    void OnEmailChange(const std::string& email);
    void OnPasswordChange(const std::string& password);
    void OnConfirmationPasswordChange(const std::string& confirmationPassword);
    void OnSubmit();

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Task<void> Submit();

    engine::Ref<InputFieldWithError> _emailInput;
    engine::Ref<InputFieldWithError> _passwordInput;
    engine::Ref<InputFieldWithError> _confirmPasswordInput;
    engine::Ref<TweenButton> _submitButton;
    LocalizationKey _passwordsDoesntMatchErrorKey;
    LocalizationKey _emailAlreadyRegisteredErrorKey;
    LocalizationKey _unknownErrorKey;
    bool _registering = false;
    bool _validEmail = false;
    bool _validPassword = false;
    bool _passwordsMatches = false;
};

}  // namespace game
