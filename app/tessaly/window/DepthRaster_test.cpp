#include "app/tessaly/window/DepthRaster.h"

#include <gtest/gtest.h>

namespace tessaly::window {
namespace {

using engine::Color;

constexpr std::uint32_t kRed = 0xFFFF0000U;
constexpr std::uint32_t kBlue = 0xFF0000FFU;
constexpr std::uint32_t kGrey = 0xFF808080U;

// A square of two triangles over the whole 8 by 8 picture, at one depth, in one colour.
void Square(DepthRaster& raster, float depth, Color color, float size = 8.0f) {
    RasterVertex a{0, 0, depth, color};
    RasterVertex b{size, 0, depth, color};
    RasterVertex c{size, size, depth, color};
    RasterVertex d{0, size, depth, color};
    raster.Draw(a, b, c);
    raster.Draw(a, d, c);  // the other winding: both are filled
}

std::uint32_t At(const DepthRaster& raster, int x, int y) { return raster.Pixels()[y * raster.Width() + x]; }

TEST(DepthRasterTest, TheNearerSurfaceShowsWhicheverComesFirst) {
    DepthRaster raster;
    for (bool nearFirst : {true, false}) {
        raster.Begin(8, 8, Color(0.5f, 0.5f, 0.5f));
        EXPECT_EQ(At(raster, 3, 3), 0xFF808080U);
        if (nearFirst) {
            Square(raster, 2.0f, Color(1, 0, 0));
            Square(raster, 5.0f, Color(0, 0, 1));
        } else {
            Square(raster, 5.0f, Color(0, 0, 1));
            Square(raster, 2.0f, Color(1, 0, 0));
        }
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(At(raster, i, i), kRed) << i;
        }
    }
}

TEST(DepthRasterTest, TranslucentSurfacesBlendOverWhatIsNearerOnlyWhereTheyAreInFront) {
    DepthRaster raster;
    raster.Begin(8, 8, Color(0, 0, 0));
    Square(raster, 5.0f, Color(0, 0, 1), 4.0f);  // the top-left quarter, far
    Square(raster, 3.0f, Color(1, 0, 0, 0.5f));
    Square(raster, 1.0f, Color(1, 0, 0), 2.0f);  // an opaque corner nearer still
    EXPECT_EQ(At(raster, 3, 3), 0xFF800080U);  // half red over blue
    EXPECT_EQ(At(raster, 6, 6), 0xFF800000U);  // half red over black
    EXPECT_EQ(At(raster, 0, 0), kRed);
    // The translucent square left the depth alone: a surface behind it but before the blue
    // one still shows.
    Square(raster, 4.0f, Color(0.5f, 0.5f, 0.5f), 4.0f);
    EXPECT_EQ(At(raster, 3, 3), kGrey);
    EXPECT_EQ(At(raster, 0, 0), kRed);
    EXPECT_NE(At(raster, 3, 3), kBlue);
}

TEST(DepthRasterTest, ColoursBlendAcrossATriangleAndItsCornersMayLieFarOutside) {
    DepthRaster raster;
    raster.Begin(8, 8, Color(0, 0, 0));
    raster.Draw({-1000, -1000, 1, Color(1, 0, 0)}, {1000, -1000, 1, Color(1, 0, 0)}, {0, 1000, 1, Color(1, 0, 0)});
    EXPECT_EQ(At(raster, 0, 7), kRed);

    raster.Begin(8, 8, Color(0, 0, 0));
    raster.Draw({0, 0, 1, Color(1, 0, 0)}, {8, 0, 1, Color(0, 0, 1)}, {0, 8, 1, Color(1, 0, 0)});
    std::uint32_t left = At(raster, 0, 0);
    std::uint32_t right = At(raster, 6, 0);
    EXPECT_GT((left >> 16) & 0xFFU, (right >> 16) & 0xFFU);
    EXPECT_LT(left & 0xFFU, right & 0xFFU);

    raster.Begin(8, 8, Color(0, 0, 0));
    raster.Draw({0, 0, 1, Color(1, 0, 0)}, {4, 4, 1, Color(1, 0, 0)}, {8, 8, 1, Color(1, 0, 0)});  // no area
    for (std::uint32_t pixel : raster.Pixels()) {
        ASSERT_EQ(pixel, 0xFF000000U);
    }
}

}  // namespace
}  // namespace tessaly::window
