#pragma once
// The engine's primitive meshes as triangles in the object's own space, at the sizes scene
// data is written against: a unit cube, a sphere of diameter 1, a capsule and a cylinder 2
// high and 1 across along Y, a 10 by 10 plane facing +Y and a unit quad facing -Z. Every
// triangle's normal, Cross(b - a, c - a), points out of the solid (or along the face of the
// plane and the quad), which is what back-face culling tests.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"  // PrimitiveMesh

namespace tessaly::window {

struct MeshTriangle {
    engine::Vector3 a;
    engine::Vector3 b;
    engine::Vector3 c;
};

// Built once per kind and kept for the process.
const std::vector<MeshTriangle>& PrimitiveTriangles(engine::PrimitiveMesh mesh);

}  // namespace tessaly::window
