#pragma once
// MeshRenderer: draws one of the engine's primitive meshes with a material, as data for the
// window. The material belongs to this renderer, so changing it changes this renderer only.
// A disabled renderer (or one on an inactive object) is not drawn.

#include <array>
#include <string_view>
#include <utility>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

enum class PrimitiveMesh { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

class MeshRenderer final : public Component {
public:
    PrimitiveMesh Mesh() const { return _mesh; }
    void SetMesh(PrimitiveMesh mesh) { _mesh = mesh; }
    Material& GetMaterial() { return _material; }
    const Material& GetMaterial() const { return _material; }
    void SetMaterial(Material material) { _material = std::move(material); }

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    PrimitiveMesh _mesh = PrimitiveMesh::Cube;
    Material _material;
};

template <class E>
struct EnumNames;

// Scene data names the mesh ("mesh": "Cube").
template <>
struct EnumNames<PrimitiveMesh> {
    static constexpr std::array<std::pair<PrimitiveMesh, std::string_view>, 6> values{{
        {PrimitiveMesh::Sphere, "Sphere"},
        {PrimitiveMesh::Capsule, "Capsule"},
        {PrimitiveMesh::Cylinder, "Cylinder"},
        {PrimitiveMesh::Cube, "Cube"},
        {PrimitiveMesh::Plane, "Plane"},
        {PrimitiveMesh::Quad, "Quad"},
    }};
};

}  // namespace engine
