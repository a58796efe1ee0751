/*
 * Keeps a tab's rows consistent while their loads finish in any order. ClearRows raises the
 * generation, LoadRow passes the current number to AwaitRow, and after the load AwaitRow calls the
 * tab's set-up only if the number still matches. The set-up places the row and adds its refresh
 * callback. A tab's Populate must therefore call ClearRows before its first LoadRow.
 */
#include "game/ui/shop/ShopList.h"

#include <exception>

#include "engine/assets/Addressables.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ShopList::Open() {
    Populate();
    GetSceneObject().SetActive(true);
}

void ShopList::Close() {
    GetSceneObject().SetActive(false);
    // Drops only the callbacks; the rows stay in the container until the next ClearRows.
    m_RefreshCallback.clear();
}

void ShopList::Refresh() {
    // A refresh may buy, and so repopulate: run the callbacks of this moment only.
    std::vector<RefreshCallback> callbacks = m_RefreshCallback;
    for (const RefreshCallback& refresh : callbacks) {
        if (refresh) {
            refresh();
        }
    }
}

std::size_t ShopList::RowCount() const {
    std::size_t count = 0;
    for (const engine::Ref<engine::SceneObject>& row : m_Rows) {
        // A destroyed object can still be reachable for a while after the request, so such rows
        // are left out.
        if (row && !row->IsDestroyRequested()) {
            ++count;
        }
    }
    return count;
}

void ShopList::ClearRows() {
    ++m_Generation;
    m_RefreshCallback.clear();
    m_Rows.clear();
    if (!listRoot) {
        return;
    }
    for (engine::Transform* child : listRoot->Children()) {
        engine::Destroy(child->GetSceneObject());
    }
}

void ShopList::AddRefresh(RefreshCallback refresh) {
    m_RefreshCallback.push_back(std::move(refresh));
}

void ShopList::LoadRow(std::function<void(engine::SceneObject*, const std::string&)> setUp) {
    engine::AddressableHandle load = engine::Addressables::InstantiateAsync(prefabItem);
    AwaitRow(engine::Ref<ShopList>(this), load, m_Generation, std::move(setUp)).Forget();
}

engine::Task<void> ShopList::AwaitRow(engine::Ref<ShopList> list, engine::AddressableHandle load,
                                      std::uint64_t generation,
                                      std::function<void(engine::SceneObject*, const std::string&)> setUp) {
    std::string error;
    try {
        // The task is forgotten by LoadRow, so a failure is caught here and passed on as text;
        // otherwise the tab would never hear of it.
        co_await load.Completion();
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    engine::SceneObject* row = error.empty() ? load.Instance().Get() : nullptr;
    if (!list || list->m_Generation != generation) {
        // The list was repopulated or went away meanwhile: this row is nobody's.
        if (row != nullptr) {
            engine::Addressables::Release(load);
        }
        co_return;
    }
    if (row == nullptr && error.empty()) {
        error = "no instance";
    }
    setUp(row, error);
}

void ShopList::PlaceRow(engine::SceneObject& row) {
    if (listRoot) {
        PlaceRow(row, *listRoot);
    }
}

void ShopList::PlaceRow(engine::SceneObject& row, engine::Transform& parent) {
    row.GetTransform().SetParent(&parent, false);
    if (auto* rect = row.GetComponent<engine::RectTransform>()) {
        // Counts the rows placed before this one, so the row is recorded only afterwards: with a
        // spacing of 110 the first stands at 0, the third at -220.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -rowSpacing * static_cast<float>(m_Rows.size())});
    }
    m_Rows.emplace_back(&row);
}

void ShopList::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<ShopList>("ShopList")
        .Field("prefabItem", &ShopList::prefabItem)
        .Field("listRoot", &ShopList::listRoot)
        .Field("rowSpacing", &ShopList::rowSpacing);
}

}  // namespace game
