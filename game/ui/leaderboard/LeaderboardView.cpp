/*
 * Runs the ladder panel: opening it activates the object and starts a task that loads the entries,
 * stores them and hands them to the rows. LoadEntries switches between the loading, error and rows
 * objects, while Populate decides between the recycling list and the pre-made children. Both check
 * after their wait that the panel still exists before using its members.
 */
#include "game/ui/leaderboard/LeaderboardView.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/types/TypeRegistry.h"
#include "game/ui/leaderboard/LeaderboardEntryView.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::RectTransform>& rect, bool active) {
    if (rect) {
        rect->GetSceneObject().SetActive(active);
    }
}

}  // namespace

void LeaderboardView::Open() {
    GetSceneObject().SetActive(true);
    PopulateRoutine(engine::Ref<LeaderboardView>(this)).Forget();
}

void LeaderboardView::Close() {
    GetSceneObject().SetActive(false);
}

engine::Task<void> LeaderboardView::PopulateRoutine(engine::Ref<LeaderboardView> view) {
    co_await view->Populate();
}

engine::Task<LeaderboardManager::Ladder> LeaderboardView::LoadEntries() {
    SetActive(_entriesRoot, false);
    SetActive(_error, false);
    SetActive(_loading, true);
    engine::Ref<LeaderboardView> self(this);
    LeaderboardManager::Ladder entries;
    // The failure is kept rather than handled in the catch block, so the loading object is hidden
    // by the same code whether the load worked or not.
    std::exception_ptr failure;
    try {
        LeaderboardManager* manager = LeaderboardManager::Instance();
        if (manager == nullptr) {
            throw std::runtime_error("There is no score ladder in the loaded scenes");
        }
        entries = co_await manager->Get();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        // With the panel gone there is no ladder to show, so the caller gets the original failure,
        // or a new one if the load itself succeeded.
        std::rethrow_exception(failure ? failure : std::make_exception_ptr(std::runtime_error("The ladder closed")));
    }
    SetActive(_loading, false);
    if (failure) {
        SetActive(_error, true);
        std::rethrow_exception(failure);
    }
    SetActive(_entriesRoot, true);
    co_return entries;
}

engine::Task<void> LeaderboardView::Populate() {
    engine::Ref<LeaderboardView> self(this);
    LeaderboardManager::Ladder entries = co_await LoadEntries();
    if (!self) {
        co_return;
    }
    // Stored before the list is updated, because its callbacks take the cell count and the entries
    // from here. A failed load throws before this line and leaves the earlier entries in place.
    _shown = std::move(entries);
    if (_entriesList) {
        _entriesList->UpdateList();
        co_return;
    }
    if (!_entriesRoot) {
        co_return;
    }
    const auto& rows = _entriesRoot->GetTransform().Children();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* row = rows[i]->GetSceneObject().GetComponent<LeaderboardEntryView>();
        if (row == nullptr) {
            continue;
        }
        // Rows beyond the last entry are hidden: with five children and three entries, indexes 3
        // and 4 go inactive. Standings count from 1, so index 0 shows 1.
        bool shown = i < _shown.size();
        row->GetSceneObject().SetActive(shown);
        if (shown) {
            row->Bind(_shown[i], static_cast<std::int32_t>(i + 1));
        }
    }
}

void LeaderboardView::PopulateEachCell(engine::SceneObject& cell, int index, bool /*isRefresh*/) {
    auto* row = cell.GetComponent<LeaderboardEntryView>();
    // An index outside the stored entries, or a cell without a row component, leaves the cell as
    // it is.
    if (row == nullptr || index < 0 || index >= static_cast<int>(_shown.size())) {
        return;
    }
    row->Bind(_shown[static_cast<std::size_t>(index)], index + 1);
}

void LeaderboardView::RegisterType() {
    engine::TypeBuilder<LeaderboardView>("LeaderboardView")
        .Inherits<foundation::BackKeyListener>()
        .Method("Open", &LeaderboardView::Open)
        .Method("Close", &LeaderboardView::Close)
        .Field("_entriesRoot", &LeaderboardView::_entriesRoot)
        .Field("_loading", &LeaderboardView::_loading)
        .Field("_error", &LeaderboardView::_error)
        .Field("_entriesList", &LeaderboardView::_entriesList)
        .Field("_entryPrefab", &LeaderboardView::_entryPrefab)
        .Field("_cellDistance", &LeaderboardView::_cellDistance);
}

}  // namespace game
