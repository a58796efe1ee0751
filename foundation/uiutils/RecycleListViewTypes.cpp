/*
 * Registers both recycling lists under the names scene data uses. One template maps the shared
 * base fields for either list; the caller supplies the three names that depend on the axis, so
 * `_topPadding` and `_leftPadding` both land in `_startPadding`.
 */
#include "engine/types/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/uiutils/RecycleHorizontalListView.h"
#include "foundation/uiutils/RecycleVerticalListView.h"

namespace foundation {
namespace {

// Turns a pointer to a base member into one of `T`, since `&RecycleListView::_viewport` has the
// base as its class even when `T` is the list being registered.
template <class T, class F>
F T::*Own(F RecycleListView::*member) {
    return static_cast<F T::*>(member);
}

// Both lists share their fields; the paddings and the refresh threshold carry the axis's names.
template <class T>
void RegisterListFields(engine::TypeBuilder<T>& builder, const char* startPadding, const char* endPadding,
                        const char* refreshOffset) {
    builder.Field("_contentRecTransform", Own<T>(&RecycleListView::_contentRecTransform))
        .Field("_viewport", Own<T>(&RecycleListView::_viewport))
        .Field(startPadding, Own<T>(&RecycleListView::_startPadding))
        .Field(endPadding, Own<T>(&RecycleListView::_endPadding))
        .Field("_extraBorderCells", Own<T>(&RecycleListView::_extraBorderCells))
        .Field("_alwaysScroll", Own<T>(&RecycleListView::_alwaysScroll))
        .Field("_component", Own<T>(&RecycleListView::_component))
        .Field("_useRefresh", Own<T>(&RecycleListView::_useRefresh))
        .Field(refreshOffset, Own<T>(&RecycleListView::_offsetForRefreshing));
}

}  // namespace

// Pooled cells go as well as shown ones, so nothing is left to recycle until the next
// `UpdateList`.
void RecycleVerticalListView::ClearList() {
    ClearCells();
}

void RecycleVerticalListView::RegisterType() {
    // A named variable, because the helper takes the builder by non-const reference, which a
    // temporary cannot bind to.
    engine::TypeBuilder<RecycleVerticalListView> builder("RecycleVerticalListView");
    RegisterListFields(builder, "_topPadding", "_bottomPadding", "_topOffsetForRefreshing");
}

void RecycleHorizontalListView::RegisterType() {
    engine::TypeBuilder<RecycleHorizontalListView> builder("RecycleHorizontalListView");
    RegisterListFields(builder, "_leftPadding", "_rightPadding", "_leftOffsetForRefreshing");
}

}  // namespace foundation
