#pragma once
// Renderer: what draws the world and the UI tree once a frame's state has settled. The engine
// calls Render as the frame's last section, after deferred destruction, so a frame never shows
// an object that its own hooks destroyed. The window supplies one; headless runs and tests
// draw nothing (NullRenderer).

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render() = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
    Renderer& operator=(const Renderer&) = default;
};

}  // namespace engine
