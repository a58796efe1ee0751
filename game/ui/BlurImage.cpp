/*
 * Turns a reduced camera snapshot into a blurred texture on the CPU. OnEnable reads the snapshot
 * and passes it to ApplyBlur, which runs Blur and hands the resulting pixels to the raw image.
 * Blur alternates between two buffers, one box pass along the rows and one along the columns, so
 * both directions share the same BoxPass code.
 */
#include "game/ui/BlurImage.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "engine/core/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"

namespace game {
namespace {

// One box pass over every line: `lines` lines of `length` pixels, `step` bytes between
// neighbours along a line and `lineStep` bytes between lines.
void BoxPass(const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to, int lines, int length,
             std::size_t step, std::size_t lineStep, int radius) {
    const int box = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const std::size_t base = static_cast<std::size_t>(line) * lineStep;
        // Positions past either end are clamped to the first or last pixel, which repeats the
        // edge. This needs a length of at least 1, which Blur checks.
        auto at = [&](int i) { return base + static_cast<std::size_t>(std::clamp(i, 0, length - 1)) * step; };
        for (int channel = 0; channel < 4; ++channel) {
            int sum = 0;
            // Sums the window around pixel 0; the loop below then slides it, so the cost per pixel
            // does not grow with the radius. For values 10, 20, 30 and radius 1 the sum starts at
            // 10 + 10 + 20 = 40.
            for (int i = -radius; i <= radius; ++i) {
                sum += from[at(i) + static_cast<std::size_t>(channel)];
            }
            for (int i = 0; i < length; ++i) {
                // Adding half the box rounds to nearest: (40 + 1) / 3 gives 13. The slide then
                // adds 30 and drops 10, and (60 + 1) / 3 gives 20. The dropped pixel was already
                // written in the output, so the two buffers must be different.
                to[at(i) + static_cast<std::size_t>(channel)] = static_cast<std::uint8_t>((sum + box / 2) / box);
                sum += from[at(i + radius + 1) + static_cast<std::size_t>(channel)];
                sum -= from[at(i - radius) + static_cast<std::size_t>(channel)];
            }
        }
    }
}

}  // namespace

std::pair<int, int> BlurImage::SnapshotSize() { return {engine::Screen::Width() / 4, engine::Screen::Height() / 4}; }

PixelImage BlurImage::Blur(PixelImage source, int blurIterations, int radius) {
    // Multiplied as size_t so that large dimensions do not overflow int; negative ones count as 0.
    const auto expected = static_cast<std::size_t>(std::max(0, source.width)) *
                          static_cast<std::size_t>(std::max(0, source.height)) * 4;
    if (source.width <= 0 || source.height <= 0 || source.rgba.size() != expected || radius <= 0) {
        return source;
    }
    std::vector<std::uint8_t> other(source.rgba.size());
    const std::size_t row = static_cast<std::size_t>(source.width) * 4;
    for (int i = 0; i < blurIterations; ++i) {
        BoxPass(source.rgba, other, source.height, source.width, 4, row, radius);
        BoxPass(other, source.rgba, source.width, source.height, row, 4, radius);
    }
    return source;
}

void BlurImage::ApplyBlur(PixelImage source, int blurIterations, int radius, engine::RawImage& destImage) {
    PixelImage blurred = Blur(std::move(source), blurIterations, radius);
    auto texture = std::make_shared<engine::Texture>();
    texture->width = blurred.width;
    texture->height = blurred.height;
    texture->pixels = std::move(blurred.rgba);
    destImage.SetTexture(std::move(texture));
}

void BlurImage::OnEnable() {
    auto* image = GetSceneObject().GetComponent<engine::RawImage>();
    engine::Renderer* renderer = engine::Renderer::Current();
    if (image == nullptr || renderer == nullptr) {
        return;
    }
    PixelImage snapshot;
    std::tie(snapshot.width, snapshot.height) = SnapshotSize();
    // A screen side under 4 pixels divides down to 0, so there is nothing to read.
    if (snapshot.width <= 0 || snapshot.height <= 0 ||
        !renderer->ReadMainCamera(snapshot.width, snapshot.height, &snapshot.rgba)) {
        return;
    }
    ApplyBlur(std::move(snapshot), 1, _blurRadius, *image);
}

void BlurImage::RegisterType() {
    engine::TypeBuilder<BlurImage>("BlurImage").Field("_blurRadius", &BlurImage::_blurRadius);
}

}  // namespace game
