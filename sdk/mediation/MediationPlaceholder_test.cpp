#include "sdk/mediation/MediationPlaceholder.h"

#include <gtest/gtest.h>

#include <memory>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "app/tessaly/window/SdlHandles.h"
#include "app/tessaly/window/SdlRenderer.h"
#include "engine/core/Platform.h"
#include "tests/support/EngineFixture.h"

namespace sdk {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The placeholder as the window draws it: SDL's software renderer into memory.
class MediationPlaceholderTest : public testsupport::EngineTest {
protected:
    MediationPlaceholderTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          target(SDL_CreateSoftwareRenderer(surface.get())) {
        TTF_Init();
        engine::Screen::SetSize(kWidth, kHeight);
        renderer = std::make_unique<tessaly::window::SdlRenderer>(target.get());
        GetEngine().SetRenderer(renderer.get());
    }
    void TearDown() override {
        testsupport::EngineTest::TearDown();
        renderer.reset();
        TTF_Quit();
        engine::Screen::Reset();
    }
    SDL_Color Pixel(int x, int y) const {
        Uint32 pixel = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        SDL_Color c{};
        SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    tessaly::window::SurfaceHandle surface;
    tessaly::window::RendererHandle target;
    std::unique_ptr<tessaly::window::SdlRenderer> renderer;
};

TEST_F(MediationPlaceholderTest, CoversTheScreenWithACloseButtonTopRight) {
    MediationPlaceholder::Show(MediationFormat::Interstitial, 10.0f);
    Step();
    SDL_Color backdrop = Pixel(12, kHeight - 12);
    EXPECT_NEAR(backdrop.r, 20, 3);
    EXPECT_NEAR(backdrop.b, 31, 3);
    SDL_Color button = Pixel(kWidth - 24 - 90, 30);
    EXPECT_NEAR(button.r, 64, 3);
    EXPECT_NEAR(button.b, 71, 3);
    MediationPlaceholder::Hide();
    Step();
    EXPECT_FALSE(MediationPlaceholder::IsShowing());
    EXPECT_EQ(Pixel(12, kHeight - 12).r, 0) << "gone: nothing is drawn over the black";
}

}  // namespace
}  // namespace sdk
