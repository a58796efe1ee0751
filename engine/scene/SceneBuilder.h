#pragma once
// Builds scene objects from documents (scenes and templates). An object document:
//   {"id": "player", "name": "Player", "active": true, "tag": "Player", "layer": 0,
//    "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//    "components": [{"type": "CharacterCollider", "fields": {...}}],
//    "children": [ ...object documents... ],
//    "template": "<key>"}   (instead of components and children: an instance of a template)
// A scene document is {"type": "Scene", "objects": [ ...object documents... ]}.

#include <string>

#include <nlohmann/json.hpp>  // documents

#include "engine/types/FieldCodec.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

class SceneBuilder {
public:
    // Builds every object of the scene document into `scene`, then wakes them.
    static void BuildScene(const nlohmann::json& document, Scene& scene, const std::string& documentName);
    // Builds one object (and its children) without waking it; the caller holds a batch.
    static SceneObject& BuildObject(const nlohmann::json& object, Scene& scene, Transform* parent, LoadContext& context);
};

}  // namespace engine
