/*
 * Registers both trail fields; scene data can thus set the time, which has no setter.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/types/TypeRegistry.h"

namespace engine {

void TrailRenderer::RegisterType() {
    TypeBuilder<TrailRenderer>("TrailRenderer")
        .Field("emitting", &TrailRenderer::_emitting)
        .Field("time", &TrailRenderer::_time);
}

}  // namespace engine
