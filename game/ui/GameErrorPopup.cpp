/*
 * Queues error notices and shows them one at a time. Save failures arrive through an event and
 * application faults through a check in Update; both go to Tell, which localizes the text, queues
 * it and shows it if the popup is free. HidePopup then brings up the next one in the queue.
 */
#include "game/ui/GameErrorPopup.h"

#include "engine/core/Application.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "services/localization/game/LocalizationKey.h"

namespace game {

void GameErrorPopup::Awake() {
    ZTMonoSingleton::Awake();
    // A duplicate subscribes to nothing, and OnDestroy skips the removal for it in the same way.
    if (IsDuplicate()) {
        return;
    }
    _saveFailingSubscription = PlayerData::SaveFailing.Add([this] {
        if (!_saveFailureTold) {
            _saveFailureTold = true;
            Tell(SaveFailedKey, SaveFailedFallback);
        }
    });
    if (_okButton) {
        _okSubscription = _okButton->OnClick().Add([this] { HidePopup(); });
    }
    // Catches a save that failed before this popup subscribed, whose event it missed. Setting the
    // flag keeps a later failure from repeating the notice.
    if (PlayerData::SavesFailed()) {
        _saveFailureTold = true;
        Tell(SaveFailedKey, SaveFailedFallback);
    }
}

void GameErrorPopup::OnDestroy() {
    ZTMonoSingleton::OnDestroy();
    if (IsDuplicate()) {
        return;
    }
    PlayerData::SaveFailing.Remove(_saveFailingSubscription);
    if (_okButton) {
        _okButton->OnClick().Remove(_okSubscription);
    }
}

// The application records faults from any part of the game without an event of its own, so
// the popup looks once a frame until it has seen one.
void GameErrorPopup::Update() {
    if (IsDuplicate() || _faultTold || engine::Application::FirstFault().empty()) {
        return;
    }
    _faultTold = true;
    Tell(ContentBrokenKey, ContentBrokenFallback);
}

void GameErrorPopup::Tell(const char* key, const char* fallback) {
    _waiting.push_back(LocalizationKey(key, fallback).Localize());
    if (!IsShown()) {
        ShowNext();
    }
}

void GameErrorPopup::ShowNext() {
    if (_waiting.empty()) {
        return;
    }
    if (_message) {
        _message->SetText(_waiting.front());
    }
    // The queue holds just the notices still to come, so the shown one leaves it here. A fault
    // raised during the save notice stays queued until OK is pressed, then reopens the popup at
    // once.
    _waiting.erase(_waiting.begin());
    ShowPopup();
}

void GameErrorPopup::HidePopup() {
    if (_popup) {
        _popup->SetActive(false);
    }
    ShowNext();
}

void GameErrorPopup::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<GameErrorPopup>("GameErrorPopup")
        .Method("HidePopup", &GameErrorPopup::HidePopup)
        .Field("_popup", &GameErrorPopup::_popup)
        .Field("_message", &GameErrorPopup::_message)
        .Field("_okButton", &GameErrorPopup::_okButton);
}

}  // namespace game
