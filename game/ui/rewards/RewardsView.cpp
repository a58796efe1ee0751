/*
 * Instantiates a row for each loaded reward when the view is enabled. OnEnable starts Show without
 * waiting for it; Show destroys the old rows, awaits the shared load and then makes the new ones.
 * The first showing starts the load, and later ones wait for its value. The view can be destroyed
 * during the wait, so Show holds a Ref to it and checks that before touching members again.
 */
#include "game/ui/rewards/RewardsView.h"

#include <exception>
#include <functional>
#include <utility>

#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"
#include "foundation/addressables/AddressableExtensions.h"
#include "foundation/addressables/AddressableQueueRunner.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::RectTransform>& rect, bool active) {
    if (rect) {
        rect->GetSceneObject().SetActive(active);
    }
}

engine::Task<void> ShowRoutine(engine::Ref<RewardsView> view) {
    co_await view->Show();
}

}  // namespace

void RewardsView::OnEnable() {
    ShowRoutine(engine::Ref<RewardsView>(this)).Forget();
}

engine::Task<const RewardsView::Rewards*> RewardsView::RewardLoading() {
    if (_loadingStarted) {
        engine::Ref<RewardsView> self(this);
        // Also true once the view is gone, so that the wait does not depend on a value that will
        // not come.
        std::function<bool()> loaded = [self] { return !self || self->_rewardLoading.has_value(); };
        co_await engine::WaitUntil(std::move(loaded), _destroyed.Token());
        co_return _rewardLoading ? &_rewardLoading->Value() : nullptr;
    }
    // Raised before the await, so a showing that starts while the assets still load takes the
    // waiting branch and does not load them again.
    _loadingStarted = true;
    foundation::AddressableLoadQueue& queue = foundation::AddressableQueueRunner::EnsureInstance().Main();
    _rewardLoading = co_await foundation::AddressableExtensions::Load<ScriptableReward>(queue, this, _rewardsLabel,
                                                                                        _destroyed.Token());
    co_return &_rewardLoading->Value();
}

engine::Task<void> RewardsView::Show() {
    engine::Ref<RewardsView> self(this);
    SetActive(_loading, true);
    for (const engine::Ref<engine::SceneObject>& item : _items) {
        if (item) {
            engine::Destroy(*item);
        }
    }
    _items.clear();
    std::exception_ptr failure;
    try {
        const Rewards* rewards = co_await RewardLoading();
        if (self && rewards != nullptr && _itemPrefab != nullptr) {
            for (std::size_t i = 0; i < rewards->size(); ++i) {
                engine::Transform* parent = _itemsRoot ? &_itemsRoot->GetTransform() : nullptr;
                _items.emplace_back(_itemPrefab->Instantiate(parent));
            }
        }
        // Without a template no row is made, so the "no rewards" object appears even when rewards
        // were loaded.
        if (self) {
            SetActive(_noRewards, _items.empty());
        }
    } catch (...) {
        // Held back so that the loading object is switched off first, after a failure as after a
        // success; the error is rethrown at the end.
        failure = std::current_exception();
    }
    if (self) {
        SetActive(_loading, false);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void RewardsView::OnDestroy() {
    _destroyed.Cancel();
    // Set only by a finished load, so there may be nothing to dispose of.
    if (_rewardLoading) {
        _rewardLoading->Dispose();
    }
}

void RewardItemView::RegisterType() {
    engine::TypeBuilder<RewardItemView>("RewardItemView");
}

void RewardsView::RegisterType() {
    engine::TypeBuilder<RewardsView>("RewardsView")
        .Field("_rewardsLabel", &RewardsView::_rewardsLabel)
        .Field("_itemPrefab", &RewardsView::_itemPrefab)
        .Field("_itemsRoot", &RewardsView::_itemsRoot)
        .Field("_noRewards", &RewardsView::_noRewards)
        .Field("_loading", &RewardsView::_loading);
}

}  // namespace game
