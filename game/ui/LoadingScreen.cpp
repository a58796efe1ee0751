/*
 * Switches an optional overlay on and off behind a visibility flag, so repeated Show or Hide calls
 * return early without touching the object.
 */
#include "game/ui/LoadingScreen.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void LoadingScreen::Show() {
    if (_visible) {
        return;
    }
    // The flag changes even without an overlay, so IsVisible still reports the last request.
    _visible = true;
    if (_loadingScreen) {
        _loadingScreen->SetActive(true);
    }
}

void LoadingScreen::Hide() {
    if (!_visible) {
        return;
    }
    _visible = false;
    if (_loadingScreen) {
        _loadingScreen->SetActive(false);
    }
}

void LoadingScreen::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<LoadingScreen>("LoadingScreen").Field("_loadingScreen", &LoadingScreen::_loadingScreen);
}

}  // namespace game
