#pragma once
// NullRenderer: draws nothing, for headless runs and tests.

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    void Render() override {}
};

}  // namespace engine
