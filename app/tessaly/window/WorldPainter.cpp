/*
 * Turns the scene's mesh renderers into sorted lists of coloured screen triangles. Paint takes one
 * snapshot of light and fog, and each enabled renderer's triangles are placed in the world, culled
 * and shaded by AddFace, then cut, bent, clipped and projected by AddPiece. Cutting, bending and
 * near clipping happen in camera space, while shading uses world-space normals. Faces on the
 * screen layer go to a separate list, and both lists are sorted at the end.
 */
#include "app/tessaly/window/WorldPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "app/tessaly/window/BodyPose.h"
#include "app/tessaly/window/PrimitiveMeshes.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace tessaly::window {
namespace {

using engine::Color;
using engine::Vector3;

// Above, a little to the right and behind a camera that looks down the track.
const Vector3 kToLight = Vector3(0.35f, 1.0f, -0.5f).Normalized();

// A copy of the scene's fog settings, so that every corner in a frame is fogged alike.
struct Fog {
    bool on = false;
    engine::FogMode mode = engine::FogMode::Linear;
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
    Color color;

    static Fog OfScene() {
        return {engine::RenderSettings::Fog(),          engine::RenderSettings::GetFogMode(),
                engine::RenderSettings::FogStartDistance(), engine::RenderSettings::FogEndDistance(),
                engine::RenderSettings::FogDensity(),    engine::RenderSettings::FogColor()};
    }

    // How much of the surface shows at `depth`: 1 clear, 0 all fog.
    float Visibility(float depth) const {
        if (!on) {
            return 1.0f;
        }
        switch (mode) {
            case engine::FogMode::Linear:
                // With start 10 and end 30, depth 15 gives 15 / 20 = 0.75. An end at or before the
                // start would divide by zero or turn the ramp round, so it becomes a hard edge at
                // the end distance.
                return end > start ? std::clamp((end - depth) / (end - start), 0.0f, 1.0f) : (depth < end ? 1.0f : 0.0f);
            case engine::FogMode::Exponential:
                return std::exp(-density * depth);
            case engine::FogMode::ExponentialSquared:
                return std::exp(-(density * depth) * (density * depth));
        }
        return 1.0f;
    }
};

// What every face of the frame shares.
struct Lighting {
    Color ambient;
    Color tint;
    Fog fog;

    static Lighting OfScene() {
        // The name is looked up once, on the first call, and the id kept for later frames.
        static const int kAmbientColorId = engine::Shader::PropertyToID("_AmbientColor");
        Color tint = engine::Shader::GetGlobalColor(kAmbientColorId);
        // An unset global reads as zero; the scenes without a day-night cycle are lit plainly.
        if (tint == Color::Clear()) {
            tint = Color::White();
        }
        return {engine::RenderSettings::AmbientLight(), tint, Fog::OfScene()};
    }

    // The dot product is remapped from -1..1 to 0..1, so light fades all the way round to the far
    // side, where only the ambient share is left. For ambient 0.4 and a face side-on to the light,
    // diffuse is 0.5 and the factor 0.4 + 0.6 * 0.5 = 0.7. The normal must have unit length; alpha
    // passes through unchanged.
    Color Shade(Color base, Vector3 normal) const {
        float diffuse = 0.5f + 0.5f * Vector3::Dot(normal, kToLight);
        auto channel = [&](float c, float a, float t) { return std::clamp(c * t * (a + (1.0f - a) * diffuse), 0.0f, 1.0f); };
        return {channel(base.r, ambient.r, tint.r), channel(base.g, ambient.g, tint.g), channel(base.b, ambient.b, tint.b), base.a};
    }
};

RasterVertex Corner(const WorldView& view, const Lighting& light, Vector3 camera, Color shaded) {
    Color seen = Color::Lerp(light.fog.color, shaded, light.fog.Visibility(camera.z));
    // Fog changes the colour only; without this line the blend would also mix in the fog colour's
    // alpha.
    seen.a = shaded.a;
    engine::Vector2 pixel = view.ToScreen(camera);
    return RasterVertex{pixel.x, pixel.y, camera.z, seen};
}

// All three corners must lie beyond the same side. A triangle with corners past different sides
// may still cross the window, so it is kept.
bool OffWindow(const WorldView& view, const RasterVertex (&v)[3]) {
    auto all = [&](auto outside) { return outside(v[0]) && outside(v[1]) && outside(v[2]); };
    return all([](const RasterVertex& p) { return p.x < 0.0f; }) ||
           all([&](const RasterVertex& p) { return p.x > view.width; }) ||
           all([](const RasterVertex& p) { return p.y < 0.0f; }) ||
           all([&](const RasterVertex& p) { return p.y > view.height; });
}

// The part of a camera-space triangle at or beyond the near plane: up to four corners.
int ClipNear(const std::array<Vector3, 3>& in, float nearClip, std::array<Vector3, 4>& out) {
    // Walks the edges in order, keeping each corner that is inside and adding a point where an
    // edge crosses the plane. One corner inside gives three points, two give four, none gives
    // zero, and the winding order is kept.
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        Vector3 a = in[i];
        Vector3 b = in[(i + 1) % 3];
        bool aIn = a.z >= nearClip;
        bool bIn = b.z >= nearClip;
        if (aIn) {
            out[count++] = a;
        }
        if (aIn != bIn) {
            // The ends lie on different sides of the plane, so their depths differ and the divisor
            // is not zero. With the plane at 1, a at 0 and b at 4, the cut is a quarter of the way
            // along.
            out[count++] = Vector3::Lerp(a, b, (nearClip - a.z) / (b.z - a.z));
        }
    }
    return count;
}

// Where the pieces of one face go, and how they look.
struct PieceTarget {
    // The references are borrowed for the length of one AddFace call; do not store this struct.
    const WorldView& view;
    const Lighting& light;
    Color shaded;
    std::vector<WorldPainter::Face>& faces;
};

// Pieces no longer than this (world units, growing with depth) are drawn whole. Long faces,
// a ground or a track, are cut up so that the curvature bends them smoothly instead of only
// at their corners.
float PieceLimit(float depth) { return 2.0f + 0.1f * std::max(0.0f, depth); }
// Each cut doubles the pieces, so one face yields at most 2^12 = 4096 of them before clipping.
constexpr int kMaxCuts = 12;

// A camera-space piece of a face onto the list, halved across its longest edge while too long.
void AddPiece(const PieceTarget& target, const std::array<Vector3, 3>& camera, int cuts) {
    const WorldView& view = target.view;
    // The test is repeated for each half, so the distant end of a long face drops out without
    // being cut further. A piece with one corner within range stays whole.
    if (camera[0].z > view.farClip && camera[1].z > view.farClip && camera[2].z > view.farClip) {
        return;
    }
    int longest = 0;
    // Squared lengths are enough for comparing edges; the root is taken once, for the limit.
    float longestLength = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float length = (camera[(i + 1) % 3] - camera[i]).SqrMagnitude();
        if (length > longestLength) {
            longest = i;
            longestLength = length;
        }
    }
    float nearest = std::min({camera[0].z, camera[1].z, camera[2].z});
    // The nearest corner sets the limit, so the part closest to the camera decides how fine the
    // cut is: at depth 10 an edge may be 2 + 1 = 3 units long.
    if (cuts < kMaxCuts && std::sqrt(longestLength) > PieceLimit(nearest)) {
        const Vector3& a = camera[longest];
        const Vector3& b = camera[(longest + 1) % 3];
        const Vector3& c = camera[(longest + 2) % 3];
        Vector3 middle = (a + b) / 2.0f;
        // Both halves keep the winding of the whole and share the middle point exactly.
        AddPiece(target, {a, middle, c}, cuts + 1);
        AddPiece(target, {middle, b, c}, cuts + 1);
        return;
    }
    // The sort depth is the mean of the flat piece, taken before bending and clipping, so
    // triangles clipped from one piece sort alike.
    float depth = (camera[0].z + camera[1].z + camera[2].z) / 3.0f;
    // Bending waits until the cuts are done, since lengths are measured on the flat shape.
    // Clipping comes after it because the bent points are the ones projected.
    std::array<Vector3, 3> bent = {view.Bend(camera[0]), view.Bend(camera[1]), view.Bend(camera[2])};
    std::array<Vector3, 4> clipped{};
    int corners = ClipNear(bent, view.nearClip, clipped);
    // A fan around the first corner: four corners give triangles 0-1-2 and 0-2-3, and zero corners
    // give none.
    for (int i = 1; i + 1 < corners; ++i) {
        WorldPainter::Face face{depth,
                                target.shaded.a >= 1.0f,
                                {Corner(view, target.light, clipped[0], target.shaded),
                                 Corner(view, target.light, clipped[i], target.shaded),
                                 Corner(view, target.light, clipped[i + 1], target.shaded)}};
        if (!OffWindow(view, face.corners)) {
            target.faces.push_back(face);
        }
    }
}

// One face of a renderer, in world space, onto the list unless it faces away.
void AddFace(const std::array<Vector3, 3>& world, float handedness, Color base, const WorldView& view,
             const Lighting& light, std::vector<WorldPainter::Face>& faces) {
    // The winding sets the direction of the normal, and a mirrored scale reverses the winding, so
    // the sign puts it right for both culling and light.
    Vector3 normal = Vector3::Cross(world[1] - world[0], world[2] - world[0]).Normalized() * handedness;
    std::array<Vector3, 3> camera = {view.ToCamera(world[0]), view.ToCamera(world[1]), view.ToCamera(world[2])};
    Vector3 centre = (camera[0] + camera[1] + camera[2]) / 3.0f;
    // The camera is the origin here, so the centre is also the line of sight to the face. A normal
    // pointing along it, or square to it, means the face is turned away or edge-on. The test uses
    // the flat face, before any bending.
    if (Vector3::Dot(view.rotation.Inverse() * normal, centre) >= 0.0f) {
        return;
    }
    AddPiece(PieceTarget{view, light, light.Shade(base, normal), faces}, camera, 0);
}

void AddRenderer(const engine::MeshRenderer& renderer, const WorldView& view, const Lighting& light,
                 std::vector<WorldPainter::Face>& faces) {
    const engine::Transform& transform = renderer.GetSceneObject().GetTransform();
    const Vector3 position = transform.Position();
    const engine::Quaternion rotation = transform.Rotation();
    const Vector3 scale = transform.LossyScale();
    // A mirroring scale turns every face inside out.
    const float handedness = scale.x * scale.y * scale.z < 0.0f ? -1.0f : 1.0f;
    // Only some objects have a pose; the others keep their plain colour and placement.
    const std::optional<BodyPose> pose = BodyPose::Of(renderer.GetSceneObject());
    const Color base = pose ? pose->Tint(renderer.GetMaterial().GetColor()) : renderer.GetMaterial().GetColor();
    auto place = [&](Vector3 local) {
        // Scale, then rotation, then position; the pose works on the finished world point, so it
        // must come last.
        Vector3 world = position + rotation * Vector3::Scale(scale, local);
        return pose ? pose->Apply(world) : world;
    };
    for (const MeshTriangle& local : PrimitiveTriangles(renderer.Mesh())) {
        AddFace({place(local.a), place(local.b), place(local.c)}, handedness, base, view, light, faces);
    }
}

}  // namespace

// Refills the caller's lists, discarding their old contents. Without a screen list, renderers on
// the screen layer are left out altogether.
void WorldPainter::Paint(const WorldView& view, std::vector<Face>& faces, std::vector<Face>* screenFaces) {
    faces.clear();
    if (screenFaces != nullptr) {
        screenFaces->clear();
    }
    const Lighting light = Lighting::OfScene();
    for (const engine::MeshRenderer* renderer : engine::SceneManager::FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->Enabled()) {
            continue;
        }
        if (renderer->GetSceneObject().Layer() != k_ScreenLayer) {
            AddRenderer(*renderer, view, light, faces);
        } else if (screenFaces != nullptr) {
            AddRenderer(*renderer, view, light, *screenFaces);
        }
    }
    // Opaque faces come first, nearest to farthest, then transparent ones from farthest to
    // nearest, so that each blends over what lies behind it. Opaque depths 9 and 5 with
    // transparent depths 4 and 12 end up as 5, 9, 12, 4.
    auto order = [](const Face& a, const Face& b) {
        if (a.opaque != b.opaque) {
            return a.opaque;
        }
        return a.opaque ? a.depth < b.depth : a.depth > b.depth;
    };
    // Faces of equal depth keep the order in which they were gathered; an unstable sort could swap
    // them between frames and make them flicker.
    std::stable_sort(faces.begin(), faces.end(), order);
    if (screenFaces != nullptr) {
        std::stable_sort(screenFaces->begin(), screenFaces->end(), order);
    }
}

}  // namespace tessaly::window
