#pragma once
// SdlRenderer: draws each frame through an SDL renderer: the world as the main camera sees it
// over the camera's background (black when there is no camera), filled in memory with a depth
// buffer and shown as one streaming texture, then the UI tree on top, all sized to the
// renderer's output. It can keep a copy of the next frame it draws, for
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
    void DrawWorld(int width, int height);
    void Capture(int width, int height);

    SDL_Renderer* _target;  // not owned: the window's
    UiPainter _ui;
    std::vector<WorldPainter::Face> _faces;
    DepthRaster _raster;
    TextureHandle _picture;  // the raster's pixels on the way to the screen
    int _pictureWidth = 0;
    int _pictureHeight = 0;
    bool _showFailed = false;  // logged once, not every frame
    bool _captureNext = false;
    SurfaceHandle _captured;
};

}  // namespace tessaly::window
