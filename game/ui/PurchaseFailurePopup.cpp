/*
 * Fills in the error text and activates the popup's object; a click handler added in Awake and
 * removed in OnDestroy hides it again.
 */
#include "game/ui/PurchaseFailurePopup.h"

#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void PurchaseFailurePopup::Awake() {
    if (_close) {
        // The handler captures this, so its id is kept for OnDestroy to remove it from the button.
        _closeSubscription = _close->OnClick().Add([this] { GetSceneObject().SetActive(false); });
    }
}

void PurchaseFailurePopup::OnDestroy() {
    if (_close) {
        _close->OnClick().Remove(_closeSubscription);
    }
}

void PurchaseFailurePopup::ShowPopup(const std::string& error) {
    if (_errorMessage) {
        // Set before the object is activated, so the popup does not come up with the previous
        // message.
        _errorMessage->SetText(error);
    }
    GetSceneObject().SetActive(true);
}

void PurchaseFailurePopup::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<PurchaseFailurePopup>("PurchaseFailurePopup")
        .Field("_errorMessage", &PurchaseFailurePopup::_errorMessage)
        .Field("_close", &PurchaseFailurePopup::_close);
}

}  // namespace game
