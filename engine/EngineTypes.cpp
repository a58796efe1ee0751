#include "engine/EngineTypes.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/SphereCollider.h"
#include "engine/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes() {
    TypeBuilder<Collider>("Collider").Field("isTrigger", &Collider::_isTrigger);
    TypeBuilder<BoxCollider>("BoxCollider")
        .Inherits<Collider>()
        .Field("center", &BoxCollider::_center)
        .Field("size", &BoxCollider::_size);
    TypeBuilder<SphereCollider>("SphereCollider")
        .Inherits<Collider>()
        .Field("center", &SphereCollider::_center)
        .Field("radius", &SphereCollider::_radius);

    TypeBuilder<Camera>("Camera")
        .Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClipPlane", &Camera::_nearClipPlane)
        .Field("farClipPlane", &Camera::_farClipPlane)
        .Field("backgroundColor", &Camera::_backgroundColor);
    TypeBuilder<Material>("Material")
        .Field("color", &Material::_color)
        .Field("mainTexture", &Material::_mainTexture)
        .Field("floats", &Material::_floats)
        .Field("colors", &Material::_colors);
    TypeBuilder<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::_mesh)
        .Field("material", &MeshRenderer::_material);
}

}  // namespace engine
