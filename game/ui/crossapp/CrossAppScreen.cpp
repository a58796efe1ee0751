/*
 * Shows and hides the promotion scene through a static handle shared by its callers, and sends a
 * press of its button to ExternalAppOpen. The button is wired in Awake and unwired in OnDestroy.
 */
#include "game/ui/crossapp/CrossAppScreen.h"

#include "engine/types/TypeRegistry.h"
#include "game/ui/AdditiveScreenScene.h"
#include "game/ui/crossapp/ExternalAppOpen.h"

namespace game {

void CrossAppScreen::ShowScreen() {
    OpenScreenScene(_scene, CROSS_APP_SCENE_NAME);
}

void CrossAppScreen::CloseScreen() {
    CloseScreenScene(_scene);
}

void CrossAppScreen::Awake() {
    if (_goToZTQMAppButton) {
        _goHandler = _goToZTQMAppButton->OnClick().Add([this] { GoToZTQM(); });
    }
}

// Removes the handler because its lambda captures this, which must not be called after the
// component is destroyed.
void CrossAppScreen::OnDestroy() {
    if (_goToZTQMAppButton) {
        _goToZTQMAppButton->OnClick().Remove(_goHandler);
    }
}

// Without a config in the scene data a press does nothing.
void CrossAppScreen::GoToZTQM() {
    if (_ztqmCrossAppConfig != nullptr) {
        ExternalAppOpen::OpenCrossApp(*_ztqmCrossAppConfig, CROSS_APP_ORIGIN, "");
    }
}

void CrossAppScreen::RegisterType() {
    engine::TypeBuilder<CrossAppScreen>("CrossAppScreen")
        .Inherits<foundation::BackKeyListener>()
        .Method("GoToZTQM", &CrossAppScreen::GoToZTQM)
        .Method("Close", &CrossAppScreen::Close)
        .Field("_goToZTQMAppButton", &CrossAppScreen::_goToZTQMAppButton)
        .Field("_ztqmCrossAppConfig", &CrossAppScreen::_ztqmCrossAppConfig);
}

}  // namespace game
