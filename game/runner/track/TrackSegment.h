#pragma once
// TrackSegment: the component on every segment template. Its path (the children of
// `pathParent`, from entry to exit) is what the runner follows; its obstacle slots are
// fractions of that path; obstacles and pooled coins hang from the roots it makes when
// enabled.

#include <string>
#include <vector>

#include "engine/assets/AddressableHandle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class TrackManager;

class TrackSegment : public engine::Component {
public:
    engine::Ref<engine::Transform> pathParent;
    engine::Ref<TrackManager> manager;
    engine::Ref<engine::Transform> objectRoot;
    engine::Ref<engine::Transform> collectibleTransform;
    // Addresses of the obstacle templates every slot draws from.
    std::vector<std::string> possibleObstacles;
    std::vector<float> obstaclePositions;

    bool SupportsFlipping() const { return _supportsFlipping; }
    float WorldLength() const { return _worldLength; }
    void SetWorldLength(float length) { _worldLength = length; }

    // The world point and rotation at `t` (clamped to 0..1) of the path, interpolated
    // linearly between path points. Without path points: the segment's own pose.
    void GetPointAt(float t, engine::Vector3& position, engine::Quaternion& rotation) const;
    void GetPointAtInWorldUnit(float wt, engine::Vector3& position, engine::Quaternion& rotation) const;
    void UpdateWorldLength();
    // Gives the pooled coins back, then lets go of the segment's instance, and with it of
    // everything else placed on it.
    void Cleanup();

    // The instantiation that made this segment, released by Cleanup.
    void SetInstanceHandle(engine::AddressableHandle handle) { m_Instance = std::move(handle); }
    const engine::AddressableHandle& InstanceHandle() const { return m_Instance; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;

private:
    const std::vector<engine::Transform*>& PathPoints() const;

    bool _supportsFlipping = false;
    float _worldLength = 0.0f;
    engine::AddressableHandle m_Instance;
};

}  // namespace game
