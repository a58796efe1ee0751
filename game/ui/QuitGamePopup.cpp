/*
 * Opens and closes the quit popup by switching its object, and leaves the application from the
 * quit button. ShowPopup and HidePopup both stamp the current frame, and OnBackKey checks that
 * stamp before it closes anything. The button handlers are added in Awake and removed in
 * OnDestroy.
 */
#include "game/ui/QuitGamePopup.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void QuitGamePopup::QuitGame() {
    engine::Application::Quit();
}

void QuitGamePopup::ShowPopup() {
    _toggledFrame = engine::Time::FrameCount();
    GetSceneObject().SetActive(true);
}

void QuitGamePopup::HidePopup() {
    _toggledFrame = engine::Time::FrameCount();
    GetSceneObject().SetActive(false);
}

bool QuitGamePopup::ToggledThisFrame() const {
    // Opened in frame 120, the popup ignores the back key in 120 and closes on it from 121 on.
    return _toggledFrame == engine::Time::FrameCount();
}

void QuitGamePopup::OnBackKey() {
    if (!ToggledThisFrame()) {
        HidePopup();
    }
}

void QuitGamePopup::Awake() {
    if (_resumeButton) {
        _resumeSubscription = _resumeButton->OnClick().Add([this] { HidePopup(); });
    }
    if (_quitButton) {
        // QuitGame is static, so unlike the resume handler this one needs no this.
        _quitSubscription = _quitButton->OnClick().Add([] { QuitGame(); });
    }
}

void QuitGamePopup::OnDestroy() {
    if (_resumeButton) {
        _resumeButton->OnClick().Remove(_resumeSubscription);
    }
    if (_quitButton) {
        _quitButton->OnClick().Remove(_quitSubscription);
    }
}

void QuitGamePopup::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<QuitGamePopup>("QuitGamePopup")
        .Inherits<foundation::BackKeyListener>()
        .Method("ShowPopup", &QuitGamePopup::ShowPopup)
        .Method("HidePopup", &QuitGamePopup::HidePopup)
        .Field("_resumeButton", &QuitGamePopup::_resumeButton)
        .Field("_quitButton", &QuitGamePopup::_quitButton);
}

}  // namespace game
