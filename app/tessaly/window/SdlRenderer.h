#pragma once
// SdlRenderer: draws each frame through an SDL renderer: the world as the main camera sees it
// over the camera's background (black when there is no camera), filled in memory with a depth
// buffer and shown as one streaming texture, then the UI tree on top, then the models on the
// screen layer (the shop's character preview) over the UI, all sized to the renderer's output. It can keep a copy of the next frame it draws, for
// screenshots, read before the frame is presented since the back buffer is undefined after.

#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>

#include "app/tessaly/window/DepthRaster.h"
#include "app/tessaly/window/SdlHandles.h"
#include "app/tessaly/window/UiPainter.h"
#include "app/tessaly/window/WorldPainter.h"
#include "engine/render/Renderer.h"

namespace tessaly::window {

class SdlRenderer final : public engine::Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* target);

    void Render() override;
    // The last world picture, each output pixel the mean of the block of pixels it covers.
    bool ReadMainCamera(int width, int height, std::vector<std::uint8_t>* rgba) override;

    // Keeps the next frame drawn; Captured() holds it from then on.
    void CaptureNextFrame() { _captureNext = true; }
    // The captured frame (32-bit ARGB), or null when none was captured or reading it failed.
    const SDL_Surface* Captured() const { return _captured.get(); }

private:
    // The raster's pixels on the way to the screen.
    struct Picture {
        TextureHandle texture;
        int width = 0;
        int height = 0;
    };

    void DrawWorld(int width, int height);
    // The models on the screen layer, over the UI.
    void DrawScreenModels(int width, int height);
    void Show(Picture& picture, int width, int height, SDL_BlendMode blend);
    void Capture(int width, int height);

    SDL_Renderer* _target;  // not owned: the window's
    UiPainter _ui;
    std::vector<WorldPainter::Face> _faces;
    std::vector<WorldPainter::Face> _screenFaces;
    DepthRaster _raster;
    Picture _world;
    Picture _screenModels;
    bool _showFailed = false;  // logged once, not every frame
    bool _captureNext = false;
    SurfaceHandle _captured;
};

}  // namespace tessaly::window
