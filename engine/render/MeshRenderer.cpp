/*
 * Binds the private mesh and material fields to the keys scene data uses.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/types/TypeRegistry.h"

namespace engine {

void MeshRenderer::RegisterType() {
    TypeBuilder<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::_mesh)
        .Field("material", &MeshRenderer::_material);
}

}  // namespace engine
