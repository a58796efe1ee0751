#pragma once
// RecycleHorizontalListViewExampleController: the delegate of the horizontal recycling list's
// example scene. It shows `_size` copies of `_cellPrefab` with gaps of 100 and leaves their
// labels as the template has them.

#include <cstdint>
#include <memory>

#include "engine/assets/Template.h"
#include "engine/scene/Component.h"
#include "foundation/uiutils/RecycleHorizontalListView.h"

namespace foundation {

class RecycleHorizontalListViewExampleController
    : public engine::Component,
      public RecycleHorizontalListView::IRecycleHorizontalListViewDelegate {
public:
    int GetNumOfCells() override { return _size; }
    std::shared_ptr<engine::Template> GetCellPrefab() override { return _cellPrefab; }
    // The example's labels stay as the template has them: it shows the recycling, not content.
    void PopulateEachCell(engine::SceneObject&, int, bool) override {}
    void OnBeforeRemoveCell(engine::SceneObject&, int) override {}
    void OnBeforeDestroyViewableCell(engine::SceneObject&, int) override {}
    void OnListCreated() override {}
    float GetCellDistance() override { return 100.0f; }

    // Scene data.
    std::shared_ptr<engine::Template> _cellPrefab;
    std::int32_t _size = 140;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace foundation
