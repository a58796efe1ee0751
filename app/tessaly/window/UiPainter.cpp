/*
 * Walks the objects below each root canvas depth first, painting an object's own graphics before
 * its children, so children and later siblings land on top. Text goes to the text painter; other
 * graphics become a tinted texture or a filled rectangle. The text painter's frame ends only after
 * the last canvas, so labels on all of them count as drawn.
 */
#include "app/tessaly/window/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessaly::window {
namespace {

// Clamped first, so values outside 0 to 1 cannot wrap around in a byte; 0.5 becomes 128.
Uint8 Byte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color Tint(const engine::Color& color, float alpha) { return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(alpha)}; }

}  // namespace

void UiPainter::Paint(float height) {
    // Filled rectangles use the renderer's blend mode, which is off after the frame's clear;
    // without this, faded ones would be opaque.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    for (const engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
        PaintObject(canvas->GetSceneObject(), height);
    }
    _text.EndFrame();
}

void UiPainter::PaintObject(const engine::SceneObject& object, float height) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.ActiveSelf() || object.IsDestroyRequested()) {
        return;
    }
    if (const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>()) {
        engine::Rect area = rect->GetWorldRect();
        // World rectangles count y upwards from the bottom, SDL downwards from the top: in a
        // window 120 high, a rectangle at y 90 and 30 high starts at 0.
        SDL_FRect box{area.x, height - area.y - area.height, area.width, area.height};
        for (const engine::Graphic* graphic : object.GetComponents<engine::Graphic>()) {
            if (graphic->Enabled()) {
                PaintGraphic(*graphic, box);
            }
        }
    }
    // Reached without a RectTransform too, so a plain object still has its children painted.
    for (const engine::Transform* child : object.GetTransform().Children()) {
        PaintObject(child->GetSceneObject(), height);
    }
}

void UiPainter::PaintGraphic(const engine::Graphic& graphic, const SDL_FRect& box) {
    float alpha = graphic.DrawnAlpha();
    if (alpha <= 0.0f) {
        return;
    }
    const engine::Color& color = graphic.GetColor();
    if (const auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
        // The absolute value keeps a label with a negative scale visible, since Draw ignores
        // scales of zero or less.
        _text.Draw(text->GetText(), text->FontSize(), box, engine::Color(color.r, color.g, color.b, alpha),
                   text->Alignment(), std::abs(graphic.GetTransform().LossyScale().y));
        return;
    }
    SDL_Texture* texture = nullptr;
    float share = 1.0f;
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
        texture = image->OverrideSprite() ? _images.Get(image->OverrideSprite()->source) : nullptr;
        share = image->FillAmount();
    } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(&graphic)) {
        texture = _images.Get(raw->Texture());
    }
    PaintTexture(texture, box, share, Tint(color, alpha));
}

// The share cuts the box and the picture alike from the right, so the picture is not squeezed: at
// 0.25, a box 160 wide shows 40 pixels, filled from the first 16 columns of a 64-column texture.
void UiPainter::PaintTexture(SDL_Texture* texture, const SDL_FRect& box, float share, SDL_Color tint) {
    SDL_FRect shown{box.x, box.y, box.w * share, box.h};
    if (texture == nullptr) {
        SDL_SetRenderDrawColor(_renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(_renderer, &shown);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // At least one column is kept: a tenth of a 4-pixel texture would otherwise round to none.
    SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * share))), height};
    // The tint stays on the texture after the copy, so it is set before each one.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyF(_renderer, texture, &source, &shown);
}

}  // namespace tessaly::window
