#include "engine/scene/SceneBuilder.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

void ReadPose(const nlohmann::json& doc, Transform& t, LoadContext& ctx) {
    try {
        if (doc.contains("position")) {
            Vector3 p;
            FieldCodec<Vector3>::Read(doc["position"], p, ctx);
            t.SetLocalPosition(p);
        }
        if (doc.contains("rotation")) {
            Quaternion r;
            FieldCodec<Quaternion>::Read(doc["rotation"], r, ctx);
            t.SetLocalRotation(r);
        }
        if (doc.contains("scale")) {
            Vector3 s;
            FieldCodec<Vector3>::Read(doc["scale"], s, ctx);
            t.SetLocalScale(s);
        }
    } catch (const std::exception& e) {
        Log::Error("Bad pose of '" + t.GetSceneObject().Name() + "' in " + ctx.Document() + ": " + e.what());
    }
}

// The layer is read with its range checked first: a number no int holds is refused, not cast.
int ReadLayer(const nlohmann::json& doc, const SceneObject& object, const LoadContext& ctx) {
    auto layer = doc.find("layer");
    if (layer == doc.end()) {
        return 0;
    }
    if (!layer->is_number_integer() || !detail::FitsIn<int>(*layer)) {
        Log::Error("Layer of '" + object.Name() + "' in " + ctx.Document() + " is not a whole number in range but " +
                       JsonText::Describe(*layer),
                   "SceneBuilder");
        return 0;
    }
    return layer->get<int>();
}

void AddComponents(const nlohmann::json& list, SceneObject& object, LoadContext& ctx) {
    for (const auto& doc : list) {
        std::string type = doc.value("type", "");
        std::unique_ptr<Component> component = TypeRegistry::CreateComponent(type);
        if (component == nullptr) {
            Log::Error("Unknown component type '" + type + "' on '" + object.Name() + "' in " + ctx.Document());
            continue;
        }
        if (doc.contains("enabled") && doc["enabled"].is_boolean()) {
            component->SetEnabled(doc["enabled"].get<bool>());
        }
        const TypeInfo* info = TypeRegistry::Find(type);
        info->ReadFields(info->fromComponent(component.get()), doc.value("fields", nlohmann::json::object()), ctx);
        object.AddComponent(std::move(component));
    }
}

}  // namespace

SceneObject& SceneBuilder::BuildObject(const nlohmann::json& doc, Scene& scene, Transform* parent, LoadContext& ctx) {
    if (doc.contains("template")) {
        std::string key = doc.value("template", "");
        std::shared_ptr<Template> source = Assets::Load<Template>(key);
        if (source == nullptr) {
            Log::Error("Template '" + key + "' not found for an object in " + ctx.Document());
        }
        LoadContext inner("template '" + key + "'");
        SceneObject& object = BuildObject(source != nullptr ? source->ObjectDocument() : nlohmann::json::object(),
                                          scene, parent, inner);
        inner.ResolveReferences();
        if (doc.contains("name")) {
            object.SetName(doc.value("name", object.Name()));
        }
        if (doc.contains("active")) {
            object.SetActive(doc.value("active", true));
        }
        ReadPose(doc, object.GetTransform(), ctx);
        if (doc.contains("id")) {
            ctx.AddObject(doc.value("id", ""), object);
        }
        return object;
    }

    SceneObject& object = Lifecycle::NewObject(doc.value("name", "Object"), scene);
    Lifecycle::ObjectAdded(object);
    if (parent != nullptr) {
        object.GetTransform().SetParent(parent, false);
    }
    object.SetTag(doc.value("tag", "Untagged"));
    object.SetLayer(ReadLayer(doc, object, ctx));
    object.SetActive(doc.value("active", true));
    ReadPose(doc, object.GetTransform(), ctx);
    if (doc.contains("id")) {
        ctx.AddObject(doc.value("id", ""), object);
    }
    if (doc.contains("components")) {
        AddComponents(doc["components"], object, ctx);
    }
    if (doc.contains("children")) {
        for (const auto& child : doc["children"]) {
            BuildObject(child, scene, &object.GetTransform(), ctx);
        }
    }
    return object;
}

void SceneBuilder::BuildScene(const nlohmann::json& document, Scene& scene, const std::string& documentName) {
    Lifecycle::Batch batch;
    LoadContext context(documentName);
    if (document.contains("objects")) {
        for (const auto& object : document["objects"]) {
            BuildObject(object, scene, nullptr, context);
        }
    }
    context.ResolveReferences();
}

}  // namespace engine
