/*
 * Combines the groups on an object and its ancestors into one alpha, raycast or interaction
 * answer, and tells the widgets below when a group changes. The answers are computed by walking up
 * the hierarchy on every call and nothing is cached here. Changes travel the other way: a setter
 * stores the new value, then NotifyChanged walks down the subtree, so a widget that asks again
 * from its handler gets the new answer.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/Lifecycle.h"  // hook calls that log what they throw
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
namespace {

// Visits the live groups on one object without building a list: walks run on every raycast.
template <class Visit>
void ForEachGroupOn(const SceneObject& object, Visit visit) {
    for (const auto& component : object.Components()) {
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group != nullptr && group->IsAlive()) {
            visit(*group);
        }
    }
}

// Visits the enabled groups that count for alpha and raycasts, nearest first.
template <class Visit>
void ForEachCountedGroup(const SceneObject& object, Visit visit) {
    for (const SceneObject* o = &object; o != nullptr; o = o->ParentObject()) {
        bool last = false;
        // The flag is tested after the whole object has been visited, so other enabled groups on
        // the same object count even when one of them ignores its parents.
        ForEachGroupOn(*o, [&](const CanvasGroup& group) {
            if (group.Enabled()) {
                visit(group);
                last = last || group.IgnoreParentGroups();
            }
        });
        if (last) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 changes nothing and
    // sends no notice.
    float clamped = std::clamp(alpha, 0.0f, 1.0f);
    if (clamped == _alpha) {
        return;
    }
    _alpha = clamped;
    NotifyChanged();
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (interactable == _interactable) {
        return;
    }
    _interactable = interactable;
    NotifyChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    if (blocks == _blocksRaycasts) {
        return;
    }
    _blocksRaycasts = blocks;
    NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (ignore == _ignoreParentGroups) {
        return;
    }
    _ignoreParentGroups = ignore;
    NotifyChanged();
}

float CanvasGroup::InheritedAlpha(const SceneObject& object) {
    // With no counted group the product stays 1, fully opaque. Groups of 0.5 and 0.5 give 0.25.
    float alpha = 1.0f;
    ForEachCountedGroup(object, [&alpha](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allow = true;
    ForEachCountedGroup(object, [&allow](const CanvasGroup& g) { allow = allow && g.BlocksRaycasts(); });
    return allow;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allow = true;
    for (const SceneObject* o = &object; o != nullptr; o = o->ParentObject()) {
        bool stop = false;
        // Does not use ForEachCountedGroup, because here a disabled group can also end the walk.
        // If a disabled group ignoring its parents sits below a non-interactable one, the walk
        // stops before reaching the upper group and the answer is true.
        ForEachGroupOn(*o, [&](const CanvasGroup& group) {
            if (group.Enabled() && !group.Interactable()) {
                allow = false;
                stop = true;
            }
            stop = stop || group.IgnoreParentGroups();
        });
        if (stop) {
            break;
        }
    }
    return allow;
}

void CanvasGroup::NotifyChanged() {
    // By index: a handler may add components or children while the walk runs.
    auto send = [](auto& next, SceneObject& object) -> void {
        // The size and the component are fetched anew on each pass, since an added component may
        // reallocate the list.
        for (std::size_t i = 0; i < object.Components().size(); ++i) {
            auto* behaviour = dynamic_cast<UIBehaviour*>(object.Components()[i].get());
            if (behaviour != nullptr && behaviour->IsAlive()) {
                Lifecycle::Invoke(*behaviour, "OnCanvasGroupChanged", [behaviour] { behaviour->OnCanvasGroupChanged(); });
            }
        }
        object.ForEachChild([&next](SceneObject& child) { next(next, child); });
    };
    send(send, GetSceneObject());
}

void CanvasGroup::RegisterType() {
    // Scene data is read straight into the members, not through the setters, so loading sends no
    // notices.
    TypeBuilder<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

}  // namespace engine
