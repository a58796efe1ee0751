#pragma once
// Small UI pieces scene data places: an element that follows the pointer while dragged, a
// button's fixed web address, an invisible graphic that only catches pointer hits, and the
// move of a model's renderers to another layer (the shop's previews use it).

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace game {

class Helpers {
public:
    // Every object at or under `root` with a renderer, inactive ones included, goes to `layer`;
    // objects without a renderer keep theirs.
    static void SetRendererLayerRecursive(engine::SceneObject& root, int layer);
};

// The pointer's screen coordinates are used directly as the element's position.
class DragabbleUI : public engine::Component, public engine::IDragHandler {
public:
    void OnDrag(engine::PointerEventData& eventData) override;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

class OpenURL : public engine::Component {
public:
    void OpenURLOnClick();

    // Scene data.
    std::string websiteAddress;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

// Draws nothing whatever colour scene data gives it, yet stays a pointer target.
class EmptyGraphic : public engine::Graphic {
public:
    EmptyGraphic() : engine::Graphic(engine::Color(1.0f, 1.0f, 1.0f, 0.0f)) {}

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
};

}  // namespace game
