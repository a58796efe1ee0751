#pragma once
// Pooler: a stack of inactive instances of one object template, so that laying coins along
// the track does not build objects during a run. Instances handed out with Get come back
// through Free. A pool that goes away destroys the instances it still holds, so a new run's
// pool never leaves the last run's coins behind.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class Pooler {
public:
    // Builds `initialSize` inactive instances. Throws std::invalid_argument without a template.
    Pooler(std::shared_ptr<const engine::Template> original, int initialSize);
    ~Pooler();
    Pooler(const Pooler&) = delete;
    Pooler& operator=(const Pooler&) = delete;

    // A free instance, or a new one when none is left, placed and activated.
    engine::SceneObject& Get(engine::Vector3 position, engine::Quaternion rotation);
    engine::SceneObject& Get() { return Get(engine::Vector3::Zero(), engine::Quaternion::Identity()); }
    // Takes the instance back: out of its parent (world placement kept), inactive.
    void Free(engine::SceneObject& instance);

    std::size_t FreeCount() const { return m_FreeInstances.size(); }

private:
    engine::SceneObject& MakeInstance() const;

    std::vector<engine::Ref<engine::SceneObject>> m_FreeInstances;
    std::shared_ptr<const engine::Template> m_Original;
};

}  // namespace game
