#pragma once
// WorldPainter: the frame's mesh renderers as coloured triangles in window pixels, in the
// order the depth raster wants them: opaque ones near to far (so hidden pixels are skipped
// early), then translucent ones far to near. Each face is shaded flat by a fixed light
// (half-Lambert over the scene's ambient light, tinted by the global "_AmbientColor" once the
// game sets one), faded into the fog by the depth of each corner, bent by the global
// "_WorldCurvature", culled when it faces away, and clipped at the near plane. Long faces are
// cut into pieces first. Pieces wholly past the far plane or off the window are dropped.

#include <vector>

#include "app/tessaly/window/DepthRaster.h"
#include "app/tessaly/window/WorldView.h"

namespace tessaly::window {

class WorldPainter {
public:
    struct Face {
        float depth = 0.0f;  // of the piece before clipping, so the parts of a clipped one stay together
        bool opaque = true;
        RasterVertex corners[3]{};
    };

    // Renderers on this layer (the one named "UI") stand in front of the screens, as the
    // shop's character preview does: they are drawn after the UI, not with the world.
    static constexpr int k_ScreenLayer = 5;

    // The triangles of every visible mesh renderer as seen by `view`: the world's into
    // `faces`, those on the screen layer into `screenFaces` (left out when it is null). Both
    // are cleared first; their storage is kept from frame to frame.
    static void Paint(const WorldView& view, std::vector<Face>& faces, std::vector<Face>* screenFaces = nullptr);
};

}  // namespace tessaly::window
