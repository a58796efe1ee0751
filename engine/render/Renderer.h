#pragma once
// Renderer: what draws the world and the UI tree once a frame's state has settled. The engine
// calls Render as the frame's last section, after deferred destruction, so a frame never shows
// an object that its own hooks destroyed. The window supplies one; headless runs and tests
// draw nothing (NullRenderer).

#include <cstdint>
#include <vector>

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render() = 0;

    // The world as the main camera last drew it, scaled to width x height, as 8-bit RGBA rows
    // from the top; false when this renderer draws no world.
    virtual bool ReadMainCamera(int /*width*/, int /*height*/, std::vector<std::uint8_t>* /*rgba*/) { return false; }

    // The renderer that draws the game's picture, set by whoever made it (the window); null
    // headless.
    static Renderer* Current() { return s_Current; }
    static void SetCurrent(Renderer* renderer) { s_Current = renderer; }

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
    Renderer& operator=(const Renderer&) = default;

private:
    static inline Renderer* s_Current = nullptr;
};

}  // namespace engine
