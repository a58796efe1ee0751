#pragma once
// DepthRaster: fills the world's triangles into a picture in memory with a depth buffer, so
// whatever is nearer covers what is behind it pixel by pixel, however the faces are cut or
// ordered: an obstacle standing on the track is never bitten by the track around it. Opaque
// triangles write their depth; translucent ones are blended over what is there and leave the
// depth alone (give them back to front, after the opaque ones). Colours are interpolated
// across a triangle, which is how fog shades along a face.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace tessaly::window {

struct RasterVertex {
    float x = 0.0f;      // window pixels, origin top left
    float y = 0.0f;
    float depth = 1.0f;  // camera-space distance ahead, > 0
    engine::Color color;
};

class DepthRaster {
public:
    // Clears a picture of `width` by `height` pixels to `background`; its storage is kept. A
    // clear background (alpha 0) stays clear where nothing is drawn, for a picture laid over
    // another.
    void Begin(int width, int height, engine::Color background);
    void Draw(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // 32-bit ARGB, row after row from the top.
    const std::vector<std::uint32_t>& Pixels() const { return _pixels; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint32_t> _pixels;
    std::vector<float> _nearness;  // 1 / depth: larger is nearer, and it interpolates on screen
};

}  // namespace tessaly::window
