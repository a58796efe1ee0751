/*
 * Draws the placeholder into memory and checks single pixels for its backdrop and button, then
 * that Hide leaves black.
 */
#include "sdk/mediation/MediationPlaceholder.h"

#include <gtest/gtest.h>

#include "app/tessaly/window/MemoryRendererTest.h"

namespace sdk {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The placeholder as the window draws it: SDL's software renderer into memory.
class MediationPlaceholderTest : public tessaly::window::MemoryRendererTest {
protected:
    MediationPlaceholderTest() : MemoryRendererTest(kWidth, kHeight) {}
};

TEST_F(MediationPlaceholderTest, CoversTheScreenWithACloseButtonTopRight) {
    MediationPlaceholder::Show(MediationFormat::Interstitial, 10.0f);
    Step();
    // Channels are the colour times 255: 0.08 gives about 20 and 0.12 about 31; the tolerance of 3
    // absorbs the 0.96 alpha over black.
    SDL_Color backdrop = Pixel(12, kHeight - 12);
    EXPECT_NEAR(backdrop.r, 20, 3);
    EXPECT_NEAR(backdrop.b, 31, 3);
    // Six pixels inside the button's left edge, away from its centred label.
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
