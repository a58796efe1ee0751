/*
 * Shows the popup with a picture that a loader fetches into the thumbnail, and on closing hides it
 * and calls the review hook.
 */
#include "game/ui/PurchaseSuccessPopup.h"

#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void PurchaseSuccessPopup::Awake() {
    if (_close) {
        _closeSubscription = _close->OnClick().Add([this] { OnClose(); });
    }
}

void PurchaseSuccessPopup::OnDestroy() {
    if (_close) {
        _close->OnClick().Remove(_closeSubscription);
    }
    // The loader was given this popup and its image, so its work is cancelled before they go.
    _thumbs.Cancel();
}

void PurchaseSuccessPopup::OnClose() {
    GetSceneObject().SetActive(false);
    // The hook is static and may be unset; calling an empty std::function would throw.
    if (s_TryAskingForReview) {
        s_TryAskingForReview(CUSTOM_TRIGGER);
    }
}

void PurchaseSuccessPopup::ShowPopup(const IAPProduct& product) {
    ShowPopup(product.Icon());
}

void PurchaseSuccessPopup::ShowPopup(const foundation::AddressableAsset<engine::Sprite>& icon) {
    GetSceneObject().SetActive(true);
    _thumbs.Load(this, _thumb, icon);
}

void PurchaseSuccessPopup::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<PurchaseSuccessPopup>("PurchaseSuccessPopup")
        .Field("_close", &PurchaseSuccessPopup::_close)
        .Field("_thumb", &PurchaseSuccessPopup::_thumb);
}

}  // namespace game
