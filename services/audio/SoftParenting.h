#pragma once
// SoftParenting: moves followers to the position of the object they follow once a frame, after
// every Update, without making them its children (rotation and scale stay their own).

#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace audio {

class SoftParenting : public engine::Component {
public:
    void Register(engine::Transform& child, engine::Transform& parent);
    void Unregister(engine::Transform& child);
    void ClearAll();
    std::size_t Count() const { return _parentingMap.size(); }

protected:
    void LateUpdate() override;

private:
    struct Pair {
        engine::Ref<engine::Transform> child;
        engine::Ref<engine::Transform> parent;
    };

    std::unordered_map<const engine::Transform*, Pair> _parentingMap;
    std::vector<const engine::Transform*> _markedForCleanup;
};

}  // namespace audio
