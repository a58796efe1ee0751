/*
 * Turns a fraction of a segment's path, or a distance along it, into a world position and
 * rotation, and takes the segment apart when it is finished with. The path points are read live at
 * each lookup, while the length is a cached sum that changes only when it is measured again or
 * set. Distance lookups divide by that cached length and pass the fraction on, so points moved
 * relative to each other need a new measurement first.
 */
#include "game/runner/track/TrackSegment.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Addressables.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "game/runner/character/Coin.h"

namespace game {
namespace {

// Normalized linear interpolation along the shorter arc: cheaper than a slerp and close
// enough between neighbouring path points.
engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so a negative dot product flips b to blend along the shorter
    // arc.
    float sign = dot < 0.0f ? -1.0f : 1.0f;
    engine::Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                         a.w + (sign * b.w - a.w) * t};
    float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Guards the division below against a near-zero length, as two zero quaternions would give.
    if (length < 1e-6f) {
        return b;
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// At the parent's own pose: what hangs from it keeps its world placement anyway, and a root at
// the segment's origin mirrors back about that origin when the segment is flipped.
engine::Transform& MakeRoot(const char* name, engine::Transform& parent) {
    return engine::SceneObject::Create(name, &parent).GetTransform();
}

}  // namespace

void TrackSegment::OnEnable() {
    // Measured here, so pathParent and its points must be in place before the segment is enabled.
    UpdateWorldLength();
    // Roots that already exist are kept, so enabling again doesn't orphan what hangs from them.
    if (!objectRoot) {
        objectRoot = &MakeRoot("ObjectRoot", GetTransform());
    }
    if (!collectibleTransform) {
        collectibleTransform = &MakeRoot("Collectibles", *objectRoot);
    }
}

const std::vector<engine::Transform*>& TrackSegment::PathPoints() const {
    // A reference, not a copy: the run reads the path every frame.
    static const std::vector<engine::Transform*> none;
    if (!pathParent) {
        return none;
    }
    return pathParent->Children();
}

void TrackSegment::GetPointAt(float t, engine::Vector3& position, engine::Quaternion& rotation) const {
    const std::vector<engine::Transform*>& points = PathPoints();
    // Must come before size() - 1, which would wrap around on an empty list.
    if (points.empty()) {
        position = GetTransform().Position();
        rotation = GetTransform().Rotation();
        return;
    }
    float clamped = std::clamp(t, 0.0f, 1.0f);
    // Each gap between points takes an equal share of t, whatever its length: with five points, t
    // = 0.6 gives s = 2.4, which is 40 % of the way from point 2 to point 3.
    float s = clamped * static_cast<float>(points.size() - 1);
    auto i = static_cast<std::size_t>(std::floor(s));
    // Reached at t = 1 and by a path of one point, where i + 1 would run past the end.
    if (i >= points.size() - 1) {
        position = points.back()->Position();
        rotation = points.back()->Rotation();
        return;
    }
    float fraction = s - static_cast<float>(i);
    position = engine::Vector3::Lerp(points[i]->Position(), points[i + 1]->Position(), fraction);
    rotation = Nlerp(points[i]->Rotation(), points[i + 1]->Rotation(), fraction);
}

void TrackSegment::GetPointAtInWorldUnit(float wt, engine::Vector3& position, engine::Quaternion& rotation) const {
    GetPointAt(_worldLength > 0.0f ? wt / _worldLength : 0.0f, position, rotation);
}

void TrackSegment::UpdateWorldLength() {
    const std::vector<engine::Transform*>& points = PathPoints();
    _worldLength = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        _worldLength += engine::Vector3::Distance(points[i - 1]->Position(), points[i]->Position());
    }
}

void TrackSegment::Cleanup() {
    if (engine::Transform* coins = collectibleTransform.Get()) {
        // Ends only because each pass removes the first child, so Free has to take the coin out of
        // this parent.
        while (coins->ChildCount() > 0) {
            engine::SceneObject& coin = coins->GetChild(0)->GetSceneObject();
            if (Coin::coinPool != nullptr) {
                Coin::coinPool->Free(coin);
            } else {
                // Detaching lowers ChildCount within this pass, without relying on when Destroy
                // takes effect.
                coin.GetTransform().SetParent(nullptr, true);
                engine::Destroy(coin);
            }
        }
    }
    if (m_Instance.IsValid()) {
        engine::Addressables::Release(m_Instance);
        // The release disposes of the instance, so the Destroy below is only for segments without
        // a valid handle.
        return;
    }
    engine::Destroy(GetSceneObject());
}

void TrackSegment::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<TrackSegment>("TrackSegment")
        .Field("pathParent", &TrackSegment::pathParent)
        .Field("_supportsFlipping", &TrackSegment::_supportsFlipping)
        .Field("possibleObstacles", &TrackSegment::possibleObstacles)
        .Field("obstaclePositions", &TrackSegment::obstaclePositions);
}

}  // namespace game
