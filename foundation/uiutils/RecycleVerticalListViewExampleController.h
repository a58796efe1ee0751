#pragma once
// RecycleVerticalListViewExampleController: the delegate of the vertical recycling list's
// example scene. It shows `_size` copies of `_cellPrefab` with gaps of 10; a cell's swipe
// filter passes the drags it does not keep on to `_thisScrollRect`, so a row that scrolls
// sideways still lets the list scroll up and down.

#include <cstdint>
#include <memory>

#include "engine/assets/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"  // ScrollRect holds its rectangles by handle
#include "engine/ui/ScrollRect.h"
#include "foundation/uiutils/RecycleVerticalListView.h"

namespace foundation {

class RecycleVerticalListViewExampleController : public engine::Component, public IRecycleVerticalListViewDelegate {
public:
    int GetNumOfCells() override { return _size; }
    std::shared_ptr<engine::Template> GetCellPrefab() override { return _cellPrefab; }
    void OnBeforeRemoveCell(engine::SceneObject&, int) override {}
    void OnBeforeDestroyViewableCell(engine::SceneObject&, int) override {}
    void OnListCreated() override {}
    void PopulateEachCell(engine::SceneObject& cell, int index, bool isRefresh) override;
    float GetCellDistance() override { return 10.0f; }

    // Scene data.
    std::shared_ptr<engine::Template> _cellPrefab;
    std::int32_t _size = 140;
    engine::Ref<engine::ScrollRect> _thisScrollRect;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace foundation
