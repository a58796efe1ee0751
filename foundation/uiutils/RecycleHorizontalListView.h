#pragma once
// RecycleHorizontalListView: the recycling list laid from the left to the right
// (RecycleListView). Cells are stretched over the list's height and anchored at its left; its
// delegate is a component implementing IRecycleHorizontalListViewDelegate. A refresh is raised
// when the content's left edge has moved left of its resting place by more than
// `_leftOffsetForRefreshing` of the window's width.

#include "foundation/uiutils/RecycleListView.h"

namespace foundation {

class RecycleHorizontalListView : public RecycleListView {
public:
    class IRecycleHorizontalListViewDelegate : public IRecycleListViewDelegate {};

    RecycleHorizontalListView() : RecycleListView(false) {}

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    const char* MissingDelegateText() const override { return "HorizontalListView must have a delegate to work!"; }
    const char* WrongAnchorsText() const override { return "CellPrefab Anchors must be Stretch Left!"; }
    IRecycleListViewDelegate* AsDelegate(engine::Component& component) const override {
        return dynamic_cast<IRecycleHorizontalListViewDelegate*>(&component);
    }
};

}  // namespace foundation
