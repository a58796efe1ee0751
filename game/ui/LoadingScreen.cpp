#include "game/ui/LoadingScreen.h"

namespace game {

void LoadingScreen::Show() {
    if (_visible) {
        return;
    }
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

}  // namespace game
