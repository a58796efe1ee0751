#include "app/tessaly/window/DepthRaster.h"

#include <algorithm>
#include <cmath>

namespace tessaly::window {
namespace {

std::uint32_t Channel(float value) { return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

std::uint32_t Pack(float r, float g, float b, float a = 1.0f) {
    return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

float Unpack(std::uint32_t pixel, int shift) { return static_cast<float>((pixel >> shift) & 0xFFU) / 255.0f; }

// Twice the signed area of (a, b, p): which side of the edge a-b the point p is on.
float Edge(const RasterVertex& a, const RasterVertex& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Whether a pixel exactly on the edge a-b belongs to the triangle (which lies on the edge's
// positive side): only on its top and left edges, so two triangles sharing an edge fill each
// pixel on it once, and a translucent surface is not blended twice along its seams.
bool OwnsEdge(const RasterVertex& a, const RasterVertex& b) {
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    return dy < 0.0f || (dy == 0.0f && dx > 0.0f);
}

bool Inside(float edge, bool owned) { return edge > 0.0f || (edge == 0.0f && owned); }

}  // namespace

void DepthRaster::Begin(int width, int height, engine::Color background) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    std::size_t size = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    _pixels.assign(size, Pack(background.r, background.g, background.b, background.a));
    _nearness.assign(size, 0.0f);
}

void DepthRaster::Draw(const RasterVertex& a, const RasterVertex& first, const RasterVertex& second) {
    float area = Edge(a, first, second.x, second.y);
    if (area == 0.0f || !std::isfinite(area)) {
        return;
    }
    // Either winding: turned so that the inside is on every edge's positive side.
    const RasterVertex& b = area > 0.0f ? first : second;
    const RasterVertex& c = area > 0.0f ? second : first;
    area = std::abs(area);
    const bool ownsBc = OwnsEdge(b, c);
    const bool ownsCa = OwnsEdge(c, a);
    const bool ownsAb = OwnsEdge(a, b);
    int left = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int right = std::min(_width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int top = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int bottom = std::min(_height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const bool opaque = a.color.a >= 1.0f && b.color.a >= 1.0f && c.color.a >= 1.0f;
    const float inverse = 1.0f / area;
    for (int y = top; y <= bottom; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        for (int x = left; x <= right; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            float eBc = Edge(b, c, px, py);
            float eCa = Edge(c, a, px, py);
            float eAb = Edge(a, b, px, py);
            if (!Inside(eBc, ownsBc) || !Inside(eCa, ownsCa) || !Inside(eAb, ownsAb)) {
                continue;
            }
            // Weights of a, b and c at the pixel's centre.
            float wa = eBc * inverse;
            float wb = eCa * inverse;
            float wc = eAb * inverse;
            std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
            float nearness = wa / a.depth + wb / b.depth + wc / c.depth;
            if (nearness <= _nearness[at]) {
                continue;
            }
            auto mix = [&](float ca, float cb, float cc) { return wa * ca + wb * cb + wc * cc; };
            float alpha = mix(a.color.a, b.color.a, c.color.a);
            float r = mix(a.color.r, b.color.r, c.color.r);
            float g = mix(a.color.g, b.color.g, c.color.g);
            float bl = mix(a.color.b, b.color.b, c.color.b);
            if (opaque) {
                _nearness[at] = nearness;
                _pixels[at] = Pack(r, g, bl);
                continue;
            }
            std::uint32_t under = _pixels[at];
            float underAlpha = Unpack(under, 24);
            float shown = alpha + underAlpha * (1.0f - alpha);
            if (shown <= 0.0f) {
                continue;
            }
            // Over a clear background the colour keeps its own, and the picture its coverage.
            auto over = [&](float c, int shift) { return (c * alpha + Unpack(under, shift) * underAlpha * (1.0f - alpha)) / shown; };
            _pixels[at] = Pack(over(r, 16), over(g, 8), over(bl, 0), shown);
        }
    }
}

}  // namespace tessaly::window
