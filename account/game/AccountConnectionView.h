#pragma once
// AccountConnectionView: the account block of the settings screen. It shows whether the account
// has an e-mail identity (and its masked address), signs out, starts the games-account sign-in
// and opens the sign-in and registration forms. It keeps no account state: it redraws from the
// controller's answers on every session change, and after a sign-out it is what signs the
// player in anonymously again, so that the profile reload the sign-out waits for can finish.

#include "account/game/UserSession.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class TweenButton;

class AccountConnectionView : public engine::Component {
public:
    void UpdateUserConnectedState();
    void SetConnectedState(bool connected);
    void OnSessionChanged(const UserSessionPtr& session);
    void OnGotoLogin();
    void OnGoToRegistration();
    void PlayGamesLogin();
    void OnLogout();

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Task<void> UpdateUserConnectedStateAsync();
    engine::Task<void> PlayGamesLoginAsync();
    void SetFormButtons(bool interactable);

    engine::Ref<engine::SceneObject> NonConnectedState;
    engine::Ref<engine::SceneObject> ConnectedState;
    engine::Ref<engine::Text> _connectedEmailDisplay;
    engine::Ref<engine::SceneObject> _loginPopup;
    engine::Ref<engine::SceneObject> _registrationPopup;
    engine::Ref<TweenButton> _goToLoginButton;
    engine::Ref<TweenButton> _playGamesLoginButton;
    engine::Ref<engine::Button> _logoutButton;
    engine::Ref<engine::Button> _registrationButton;
    bool _loggingIn = false;
    engine::EventId _sessionSubscription = 0;
};

}  // namespace game
