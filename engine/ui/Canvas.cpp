/*
 * Finds which canvases are roots and lists them in stacking order. RootCanvas walks up the
 * parents, IsRootCanvas compares its result with the canvas itself, and RootCanvases filters and
 * sorts by it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Platform.h"  // Screen
#include "engine/scene/SceneManager.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Returns the first live, enabled canvas in component order, or null.
const Canvas* EnabledCanvasOn(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(component.get());
            canvas != nullptr && canvas->IsAlive() && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace

void Canvas::Awake() {
    // Its children are laid out in its rectangle.
    if (GetComponent<RectTransform>() == nullptr) {
        GetSceneObject().AddComponent<RectTransform>();
    }
}

bool Canvas::IsRootCanvas() const { return &RootCanvas() == this; }

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    // The walk goes on to the top instead of stopping at the first hit, so the outermost enabled
    // canvas wins. With A above a disabled B above C, the root of C is A.
    for (const SceneObject* o = GetSceneObject().ParentObject(); o != nullptr; o = o->ParentObject()) {
        if (const Canvas* above = EnabledCanvasOn(*o)) {
            root = above;
        }
    }
    return *root;
}

Vector2 Canvas::ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : SceneManager::FindObjectsOfType<Canvas>()) {
        // Enabled is tested separately because a disabled canvas with no enabled one above it
        // still counts as its own root.
        if (canvas->Enabled() && canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    // Stable: the search returns scene order, which breaks ties.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

void Canvas::RegisterType() {
    TypeBuilder<Canvas>("Canvas").Field("sortingOrder", &Canvas::_sortingOrder);
}

}  // namespace engine
