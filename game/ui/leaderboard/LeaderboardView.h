#pragma once
// LeaderboardView: the score-ladder panel of the menu. Open shows it and fills it: the rows
// hide, the loading object shows, then the rows or the error object. The rows are either the
// pre-made children of `_entriesRoot` (entries beyond their number are not shown) or, when
// `_entriesList` is set, the cells of that recycling list, one per entry. The back key closes
// it; IsVisible follows its enabling.

#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "foundation/gameutils/BackKeyListener.h"
#include "foundation/uiutils/RecycleVerticalListView.h"
#include "game/ui/leaderboard/LeaderboardManager.h"

namespace game {

class LeaderboardView : public foundation::BackKeyListener, public foundation::IRecycleVerticalListViewDelegate {
public:
    static bool IsVisible() { return s_IsVisible; }

    void Open();
    void Close();
    void OnBackKey() override { Close(); }

    engine::Task<void> Populate();
    engine::Task<LeaderboardManager::Ladder> LoadEntries();

    // The list's delegate.
    int GetNumOfCells() override { return static_cast<int>(_shown.size()); }
    std::shared_ptr<engine::Template> GetCellPrefab() override { return _entryPrefab; }
    void OnBeforeRemoveCell(engine::SceneObject&, int) override {}
    void OnBeforeDestroyViewableCell(engine::SceneObject&, int) override {}
    void OnListCreated() override {}
    void PopulateEachCell(engine::SceneObject& cell, int index, bool isRefresh) override;
    float GetCellDistance() override { return _cellDistance; }

    // Scene data.
    engine::Ref<engine::RectTransform> _entriesRoot;
    engine::Ref<engine::RectTransform> _loading;
    engine::Ref<engine::RectTransform> _error;
    engine::Ref<foundation::RecycleVerticalListView> _entriesList;
    std::shared_ptr<engine::Template> _entryPrefab;
    float _cellDistance = 10.0f;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override { s_IsVisible = true; }
    void OnDisable() override { s_IsVisible = false; }

private:
    static engine::Task<void> PopulateRoutine(engine::Ref<LeaderboardView> view);

    static inline bool s_IsVisible = false;
    LeaderboardManager::Ladder _shown;
};

}  // namespace game
