#pragma once
// BlurImage: each time it is enabled, fills the raw image on its object with a blurred snapshot
// of what the main camera sees, at a quarter of the screen's resolution. The blur is a box
// blur on the CPU: pass 1 along the rows, pass 2 along the columns, repeated per iteration.
//
// The snapshot is the current renderer's (engine::Renderer::Current, the window's); headless
// there is none, and the image keeps what it showed. Each new snapshot replaces, and so
// releases, the last.

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/RawImage.h"

namespace game {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

class BlurImage : public engine::Component {
public:
    // (screen width / 4, screen height / 4), integer division.
    static std::pair<int, int> SnapshotSize();
    // The source blurred `blurIterations` times with a box of 2 * radius + 1 pixels; edges
    // repeat their last pixel. An image whose size does not match its bytes comes back as it is.
    static PixelImage Blur(PixelImage source, int blurIterations, int radius);
    // Blurs the source and sets it as destImage's texture.
    static void ApplyBlur(PixelImage source, int blurIterations, int radius, engine::RawImage& destImage);

    // Scene data: half the box's width, in snapshot pixels.
    int _blurRadius = 2;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;
};

}  // namespace game
