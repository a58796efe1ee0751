#pragma once
// Graphic: a visible UI element (image, raw image, text) in its RectTransform's rectangle,
// tinted by its colour and faded by the canvas groups above it. Graphics with raycastTarget
// set are what the pointer hits: a widget without one under it cannot be pressed.

#include "engine/math/Color.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public UIBehaviour {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // Null when the object has no RectTransform or sits on no canvas.
    RectTransform* GetRectTransform() const;
    const Canvas* GetCanvas() const;
    // The colour's alpha times the canvas groups' alpha: how opaque it draws.
    float DrawnAlpha() const;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    Graphic() = default;
    explicit Graphic(Color color) : _color(color) {}

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine
