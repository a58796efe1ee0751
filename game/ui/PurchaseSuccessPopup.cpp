#include "game/ui/PurchaseSuccessPopup.h"

#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "foundation/addressables/EnumerableExtensions.h"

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
    _destroyed->Cancel();
}

void PurchaseSuccessPopup::OnClose() {
    GetSceneObject().SetActive(false);
    if (s_TryAskingForReview) {
        s_TryAskingForReview(CUSTOM_TRIGGER);
    }
}

void PurchaseSuccessPopup::ShowPopup(const foundation::AddressableAsset<engine::Sprite>& icon) {
    GetSceneObject().SetActive(true);
    LoadThumb(engine::Ref<PurchaseSuccessPopup>(this), icon, _destroyed->Token()).Forget();
}

engine::Task<void> PurchaseSuccessPopup::LoadThumb(engine::Ref<PurchaseSuccessPopup> popup,
                                                   foundation::AddressableAsset<engine::Sprite> icon,
                                                   engine::CancellationToken token) {
    foundation::AddressableLoadQueue& queue = foundation::AddressableQueueRunner::EnsureInstance().Main();
    std::optional<foundation::LoadedValue<std::shared_ptr<engine::Sprite>>> loaded =
        co_await foundation::EnumerableExtensions::TryLoad(queue, popup.Get(), icon, token);
    if (!popup || popup->GetSceneObject().IsDestroyRequested()) {
        co_return;
    }
    if (!popup->_thumb) {
        co_return;
    }
    if (!loaded) {
        popup->_thumb->SetSprite(nullptr);
        co_return;
    }
    popup->_thumb->SetSprite(loaded->Value());
    popup->_loaded.push_back(std::move(*loaded));
}

void PurchaseSuccessPopup::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<PurchaseSuccessPopup>("PurchaseSuccessPopup")
        .Field("_close", &PurchaseSuccessPopup::_close)
        .Field("_thumb", &PurchaseSuccessPopup::_thumb);
}

}  // namespace game
