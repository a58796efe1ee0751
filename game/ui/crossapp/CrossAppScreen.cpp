#include "game/ui/crossapp/CrossAppScreen.h"

#include <utility>

#include "engine/assets/Addressables.h"
#include "engine/types/TypeRegistry.h"
#include "game/ui/crossapp/ExternalAppOpen.h"

namespace game {

void CrossAppScreen::ShowScreen() {
    if (_scene.IsValid()) {
        return;
    }
    _scene = engine::Addressables::LoadSceneAsync(CROSS_APP_SCENE_NAME, engine::LoadSceneMode::Additive, true, 100);
}

void CrossAppScreen::CloseScreen() {
    if (_scene.IsValid()) {
        engine::Addressables::Release(std::exchange(_scene, {}));
    }
}

void CrossAppScreen::Awake() {
    if (_goToZTQMAppButton) {
        _goHandler = _goToZTQMAppButton->OnClick().Add([this] { GoToZTQM(); });
    }
}

void CrossAppScreen::OnDestroy() {
    if (_goToZTQMAppButton) {
        _goToZTQMAppButton->OnClick().Remove(_goHandler);
    }
}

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
