#pragma once
// Obstacle: the component on an obstacle template. The track generator calls Spawn on the
// template's own (dormant) copy; each kind then builds its instances through the addressable
// asset system, under the address equal to the template object's name, at a point of the
// segment's path, and hangs them under the segment's object root. The runner's collider
// reads the four flags to judge a hit and calls Impacted.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"

namespace game {

class TrackSegment;

class Obstacle : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> impactedSound;

    bool LightObstacle() const { return _lightObstacle; }
    bool Jumpable() const { return _jumpable; }
    bool Slidable() const { return _slidable; }
    bool Dodgeable() const { return _dodgeable; }

    virtual void Setup() {}
    // Places this kind's instances at `t` (0..1) along the segment's path.
    virtual engine::Task<void> Spawn(engine::Ref<TrackSegment> segment, float t) = 0;
    virtual void Impacted();

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    Obstacle() = default;

    // An instance of this template at the pose, or null once "Unable to load obstacle" is
    // logged.
    engine::Task<engine::Ref<engine::SceneObject>> Instantiate(engine::Vector3 position,
                                                               engine::Quaternion rotation) const;
    // Hangs the instance under the segment's object root, keeping its world placement; an
    // instance whose segment went away meanwhile is destroyed instead (false).
    static bool Attach(engine::SceneObject& instance, const engine::Ref<TrackSegment>& segment);
    static float LaneOffsetOf(const TrackSegment& segment);

private:
    static engine::Task<engine::Ref<engine::SceneObject>> InstantiateAt(std::string address, engine::Vector3 position,
                                                                        engine::Quaternion rotation);

    bool _lightObstacle = true;
    bool _jumpable = true;
    bool _slidable = true;
    bool _dodgeable = true;
};

}  // namespace game
