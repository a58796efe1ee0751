/*
 * Turns a tap on the popup's button into a timed look at the network: Awake subscribes Retry,
 * Retry starts the VerifyReachability routine, and that routine raises the flag when a network is
 * found. A failed check leaves the flag as it was.
 */
#include "game/ui/InternetErrorPopup.h"

#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"
#include "engine/web/Reachability.h"

namespace game {

void InternetErrorPopup::Awake() {
    if (_quitButton) {
        _retrySubscription = _quitButton->OnClick().Add([this] { Retry(); });
    }
}

void InternetErrorPopup::OnDestroy() {
    if (_quitButton) {
        // The lambda captures this, so it has to leave the button's event before the popup is
        // gone.
        _quitButton->OnClick().Remove(_retrySubscription);
    }
}

void InternetErrorPopup::Retry() {
    StartRoutine(VerifyReachability());
}

engine::Task<void> InternetErrorPopup::VerifyReachability() {
    if (_waitingOverlay) {
        _waitingOverlay->SetActive(true);
    }
    co_await engine::Delay(2000);
    if (_waitingOverlay) {
        _waitingOverlay->SetActive(false);
    }
    if (engine::Reachability::Current() != engine::NetworkReachability::NotReachable) {
        ConnectionRestablished = true;
    }
    // The flag is already written by now; this wait only makes the routine end about four seconds
    // after it began.
    co_await engine::Delay(2000);
}

void InternetErrorPopup::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<InternetErrorPopup>("InternetErrorPopup")
        .Method("Retry", &InternetErrorPopup::Retry)
        .Field("_quitButton", &InternetErrorPopup::_quitButton)
        .Field("_waitingOverlay", &InternetErrorPopup::_waitingOverlay);
}

}  // namespace game
