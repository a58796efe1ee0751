#pragma once
// Template: a data asset holding one object hierarchy ({"type": "Template", "object": {...}})
// that can be instantiated any number of times. Each instance is a fresh build of the
// document, woken as a whole once every object of it exists.

#include <nlohmann/json.hpp>  // documents

#include "engine/assets/Asset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;
class Transform;

class Template final : public Asset {
public:
    Template() = default;
    explicit Template(nlohmann::json object) : _object(std::move(object)) {}

    const nlohmann::json& ObjectDocument() const { return _object; }
    void SetObjectDocument(nlohmann::json object) { _object = std::move(object); }

    // Builds an instance under `parent` (or at the root of the active scene) at the
    // template's own local pose.
    SceneObject& Instantiate(Transform* parent = nullptr) const;
    // Builds an instance at a world position and rotation.
    SceneObject& Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

private:
    nlohmann::json _object;
};

}  // namespace engine
