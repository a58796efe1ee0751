#include "app/tessaly/bot/MenuPresser.h"

#include <string>

#include "app/tessaly/bot/ScriptedPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "game/ui/TweenButton.h"

namespace tessaly::bot {

const char* MenuPresser::ShownButton() {
    for (const char* path : {k_ErrorOkButton, k_ReviewLaterButton, k_RunAgainButton, k_RunButton}) {
        engine::SceneObject* button = engine::UiTestDriver::Find(path);
        if (button == nullptr) {
            continue;
        }
        const auto* tween = button->GetComponent<game::TweenButton>();
        const auto* widget = button->GetComponent<engine::Selectable>();
        if ((tween != nullptr && tween->IsInteractable()) || (widget != nullptr && widget->Interactable())) {
            return path;
        }
    }
    return nullptr;
}

void MenuPresser::Tick() {
    if (_player->Finished()) {
        return;
    }
    const char* button = ShownButton();
    if (button == nullptr) {
        _shownFrames = 0;
        return;
    }
    if (++_shownFrames < k_ReadingFrames) {
        return;
    }
    _shownFrames = 0;
    if (!_driver.Click(button)) {
        engine::Log::Warning(std::string("scripted player: the press on ") + button + " did not reach it");
    }
}

}  // namespace tessaly::bot
