/*
 * Drives the account panel: it shows either the connected or the non-connected state and starts
 * login, registration, games sign-in and sign-out from its buttons. Start subscribes to session
 * changes and runs a first check; each later change runs the check again. The check asks
 * AuthenticationController whether the user is registered and switches the display by the answer.
 * Work that has to wait runs as a routine, and the _loggingIn flag carries the state of a games
 * sign-in to Update.
 */
#include "account/game/AccountConnectionView.h"

#include <exception>
#include <string>

#include "account/game/AuthenticationController.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenButton.h"
#include "game/ui/WaitingScreen.h"

namespace game {
namespace {

constexpr const char* Tag = "AccountConnectionView";

}  // namespace

void AccountConnectionView::Start() {
    // Subscribed before the first check, so that a session change from then on leads to another
    // one. Without a controller the buttons are still wired.
    if (AuthenticationController* controller = AuthenticationController::Instance()) {
        _sessionSubscription =
            controller->OnSessionChanged().Add([this](const UserSessionPtr& session) { OnSessionChanged(session); });
    }
    UpdateUserConnectedState();
    if (engine::Button* logout = _logoutButton.Get()) {
        logout->OnClick().Add([this] { OnLogout(); });
    }
    if (TweenButton* games = _playGamesLoginButton.Get()) {
        games->OnClick().Add([this] { PlayGamesLogin(); });
    }
    if (TweenButton* login = _goToLoginButton.Get()) {
        login->OnClick().Add([this] { OnGotoLogin(); });
    }
    if (engine::Button* registration = _registrationButton.Get()) {
        registration->OnClick().Add([this] { OnGoToRegistration(); });
    }
}

void AccountConnectionView::OnDestroy() {
    AuthenticationController* controller = AuthenticationController::Instance();
    // The handler holds a pointer to this view, so it must be removed before the view goes away. A
    // subscription of 0 means that none was made.
    if (controller != nullptr && _sessionSubscription != 0) {
        controller->OnSessionChanged().Remove(_sessionSubscription);
    }
    _sessionSubscription = 0;
}

void AccountConnectionView::Update() {
    if (TweenButton* login = _goToLoginButton.Get()) {
        login->SetInteractable(!_loggingIn);
    }
    if (TweenButton* games = _playGamesLoginButton.Get()) {
        games->SetInteractable(!_loggingIn);
    }
}

// The session passed in is ignored; the check asks the controller afresh.
void AccountConnectionView::OnSessionChanged(const UserSessionPtr&) {
    UpdateUserConnectedState();
}

void AccountConnectionView::UpdateUserConnectedState() {
    StartRoutine(UpdateUserConnectedStateAsync());
}

void AccountConnectionView::SetFormButtons(bool interactable) {
    if (TweenButton* login = _goToLoginButton.Get()) {
        login->SetInteractable(interactable);
    }
    if (engine::Button* registration = _registrationButton.Get()) {
        registration->SetInteractable(interactable);
    }
}

// A failed check leaves the display as it was; with no session at that moment, it is what
// brings a new anonymous session about after a sign-out.
engine::Task<void> AccountConnectionView::UpdateUserConnectedStateAsync() {
    AuthenticationController* controller = AuthenticationController::Instance();
    if (controller == nullptr) {
        co_return;
    }
    SetFormButtons(false);
    // A co_await is not allowed inside a catch handler, so the failure is only noted there and the
    // anonymous login is awaited after the try block.
    bool failed = false;
    bool registered = false;
    std::string email;
    try {
        registered = co_await controller->IsUserRegistered();
        // The address is fetched for registered users only. If this second call throws, the whole
        // check counts as failed and the display is not changed.
        if (registered) {
            email = co_await controller->SensitiveUserCredential();
        }
    } catch (...) {
        failed = true;
    }
    if (!failed) {
        if (engine::Text* display = _connectedEmailDisplay.Get(); display != nullptr && registered) {
            display->SetText(email);
        }
        SetConnectedState(registered);
    } else if (AuthenticationController::Instance() != nullptr && !controller->HasSession()) {
        // Reached when the check failed and there is no session. The condition above looks the
        // controller up again, because it may have gone during the awaits.
        co_await controller->AnonymousLogin();
    }
    SetFormButtons(true);
}

// Sets the two objects to opposite states so that one of them shows at a time; an unassigned one
// is skipped.
void AccountConnectionView::SetConnectedState(bool connected) {
    if (engine::SceneObject* state = NonConnectedState.Get()) {
        state->SetActive(!connected);
    }
    if (engine::SceneObject* state = ConnectedState.Get()) {
        state->SetActive(connected);
    }
}

void AccountConnectionView::OnGotoLogin() {
    if (engine::SceneObject* popup = _loginPopup.Get()) {
        popup->SetActive(true);
    }
}

void AccountConnectionView::OnGoToRegistration() {
    if (engine::SceneObject* popup = _registrationPopup.Get()) {
        popup->SetActive(true);
    }
}

void AccountConnectionView::PlayGamesLogin() {
    StartRoutine(PlayGamesLoginAsync());
}

engine::Task<void> AccountConnectionView::PlayGamesLoginAsync() {
    AuthenticationController* controller = AuthenticationController::Instance();
    if (controller == nullptr) {
        co_return;
    }
    // Update reads this flag and keeps both login buttons disabled while the games sign-in is
    // awaited.
    _loggingIn = true;
    bool signedIn = co_await controller->LoginWithGamesAccount("SettingsScreen");
    if (!signedIn) {
        // Wraps the error in an exception pointer to log it without throwing, so the routine goes
        // on to clear the flag.
        engine::Log::Exception(std::make_exception_ptr(std::runtime_error("Failed to login with play games")), {}, Tag);
    }
    _loggingIn = false;
}

void AccountConnectionView::OnLogout() {
    AuthenticationController* controller = AuthenticationController::Instance();
    // Returns before the waiting screen is shown, as without a controller no callback would come
    // to hide it.
    if (controller == nullptr) {
        return;
    }
    WaitingScreen::ShowWaitingScreen();
    // The callback captures nothing, so it can still hide the screen if this view is gone by then.
    controller->SignOut([] { WaitingScreen::HideWaitingScreen(); });
}

// Makes the nine object references known to the engine by name. Each is checked for null where it
// is used, so a scene may leave some out. The login flag and the subscription are running state
// and stay unregistered.
void AccountConnectionView::RegisterType() {
    engine::TypeBuilder<AccountConnectionView>("AccountConnectionView")
        .Field("NonConnectedState", &AccountConnectionView::NonConnectedState)
        .Field("ConnectedState", &AccountConnectionView::ConnectedState)
        .Field("_connectedEmailDisplay", &AccountConnectionView::_connectedEmailDisplay)
        .Field("_loginPopup", &AccountConnectionView::_loginPopup)
        .Field("_registrationPopup", &AccountConnectionView::_registrationPopup)
        .Field("_goToLoginButton", &AccountConnectionView::_goToLoginButton)
        .Field("_playGamesLoginButton", &AccountConnectionView::_playGamesLoginButton)
        .Field("_logoutButton", &AccountConnectionView::_logoutButton)
        .Field("_registrationButton", &AccountConnectionView::_registrationButton);
}

}  // namespace game
