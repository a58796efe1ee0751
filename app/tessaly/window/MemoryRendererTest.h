#pragma once
// Test fixture: the window's renderer drawing through SDL's software renderer into a surface
// in memory, as the window draws on screen, and the colour of one pixel of what it drew.
// For test binaries only.

#include <memory>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "app/tessaly/window/SdlHandles.h"
#include "app/tessaly/window/SdlRenderer.h"
#include "engine/core/Platform.h"
#include "tests/support/EngineFixture.h"

namespace tessaly::window {

class MemoryRendererTest : public testsupport::EngineTest {
protected:
    MemoryRendererTest(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          target(SDL_CreateSoftwareRenderer(surface.get())) {
        TTF_Init();
        engine::Screen::SetSize(width, height);
        renderer = std::make_unique<SdlRenderer>(target.get());
        GetEngine().SetRenderer(renderer.get());
    }

    void TearDown() override {
        testsupport::EngineTest::TearDown();
        renderer.reset();
        TTF_Quit();
        engine::Screen::Reset();
    }

    static SDL_Color PixelOf(const SDL_Surface& s, int x, int y) {
        Uint32 pixel = static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x];
        SDL_Color c{};
        SDL_GetRGBA(pixel, s.format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    SDL_Color Pixel(int x, int y) const { return PixelOf(*surface, x, y); }

    SurfaceHandle surface;
    RendererHandle target;
    std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace tessaly::window
