#pragma once
// CanvasGroup: opacity and interactivity for a whole UI subtree. Groups combine up the
// hierarchy until one that ignores its parents:
//   alpha and blocksRaycasts: enabled groups only, multiplied and and-ed; an enabled group with
//     ignoreParentGroups is the last one counted;
//   interactable: and-ed over enabled groups; the walk ends at the first object holding a
//     non-interactable enabled group or any group with ignoreParentGroups, enabled or not (the
//     rule widgets have always followed, and that scene data is written against).
// Every change is reported to the UIBehaviours of the subtree (OnCanvasGroupChanged).

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);  // clamped to [0, 1]
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    // What the groups on `object` and above make of it.
    static float InheritedAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override { NotifyChanged(); }
    void OnDisable() override { NotifyChanged(); }

private:
    void NotifyChanged();

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
