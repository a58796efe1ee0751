/*
 * Points the swipe filter in a vertical example cell at the list's own scroll view, and ties both
 * example controllers' fields to the names scene data uses. The types must be registered before a
 * scene that names them is loaded.
 */
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "foundation/ui/FilterSwipeAtUiElement.h"
#include "foundation/uiutils/RecycleHorizontalListViewExampleController.h"
#include "foundation/uiutils/RecycleVerticalListViewExampleController.h"

namespace foundation {

void RecycleVerticalListViewExampleController::PopulateEachCell(engine::SceneObject& cell, int, bool) {
    // A recycled cell comes through here again for its new index; setting the same target twice
    // changes nothing, and a cell without a filter is left alone.
    if (auto* filter = cell.GetComponentInChildren<FilterSwipeAtUiElement>(true)) {
        filter->_scrollTarget = _thisScrollRect;
    }
}

void RecycleVerticalListViewExampleController::RegisterType() {
    engine::TypeBuilder<RecycleVerticalListViewExampleController>("RecycleVerticalListViewExampleController")
        .Field("_cellPrefab", &RecycleVerticalListViewExampleController::_cellPrefab)
        .Field("_size", &RecycleVerticalListViewExampleController::_size)
        .Field("_thisScrollRect", &RecycleVerticalListViewExampleController::_thisScrollRect);
}

void RecycleHorizontalListViewExampleController::RegisterType() {
    engine::TypeBuilder<RecycleHorizontalListViewExampleController>("RecycleHorizontalListViewExampleController")
        .Field("_cellPrefab", &RecycleHorizontalListViewExampleController::_cellPrefab)
        .Field("_size", &RecycleHorizontalListViewExampleController::_size);
}

}  // namespace foundation
