#pragma once
// RecycleVerticalListView: the recycling list laid from the top down (RecycleListView). Cells
// are stretched across the list's width and anchored at its top; its delegate is a
// component implementing IRecycleVerticalListViewDelegate.

#include "foundation/uiutils/RecycleListView.h"

namespace foundation {

class IRecycleVerticalListViewDelegate : public IRecycleListViewDelegate {};

class RecycleVerticalListView : public RecycleListView {
public:
    RecycleVerticalListView() : RecycleListView(true) {}

    // Takes the list's cells back: step 2 of a build, without building again.
    void ClearList();

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    const char* MissingDelegateText() const override { return "VerticalListView must have a delegate to work!"; }
    const char* WrongAnchorsText() const override { return "CellPrefab Anchors must be Stretch Top!"; }
    IRecycleListViewDelegate* AsDelegate(engine::Component& component) const override {
        return dynamic_cast<IRecycleVerticalListViewDelegate*>(&component);
    }
};

}  // namespace foundation
