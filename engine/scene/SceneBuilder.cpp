/*
 * Turns parsed JSON into live scene objects, going down the tree depth first. BuildScene opens a
 * batch and a LoadContext, then hands each top-level entry to BuildObject, which fills in the
 * object, adds its components and calls itself for the children. The context is passed along the
 * whole way: it names the document in log messages and gathers ids, and references are resolved
 * once the tree stands. Malformed members are mostly logged and replaced by a default, so one bad
 * entry does not cost the rest of the scene.
 */
#include "engine/scene/SceneBuilder.h"

#include <string>
#include <type_traits>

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

// Absent keys leave the transform as it is, which lets a template's pose show through where the
// referring document gives none. One try covers all three parts: if the rotation throws, the
// position already set stays and the scale is not read.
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

// Static, so callers can bind a reference to it in place of a missing object without copying JSON.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// The list under `key` (the objects of a scene, an object's children or components): absent
// is empty; anything but a list is reported and taken as empty.
const nlohmann::json& ListAt(const nlohmann::json& doc, const char* key, const std::string& owner,
                             const LoadContext& ctx) {
    // Static because the function returns a reference. The other return refers into the document
    // itself, so that must outlive the loop over the list.
    static const nlohmann::json none = nlohmann::json::array();
    auto found = doc.find(key);
    if (found == doc.end()) {
        return none;
    }
    if (!found->is_array()) {
        Log::Error("'" + std::string(key) + "' of " + owner + " in " + ctx.Document() + " is not a list but " +
                       JsonText::Describe(*found),
                   "SceneBuilder");
        return none;
    }
    return *found;
}

// An entry of such a list must be an object; anything else is reported and left out.
bool IsObjectEntry(const nlohmann::json& entry, const char* key, const std::string& owner, const LoadContext& ctx) {
    if (entry.is_object()) {
        return true;
    }
    Log::Error("An entry of '" + std::string(key) + "' of " + owner + " in " + ctx.Document() +
                   " is not an object but " + JsonText::Describe(entry) + "; it is left out",
               "SceneBuilder");
    return false;
}

// A text (T = std::string) or true-or-false (T = bool) member, `fallback` when absent; one of
// another type is reported and not used.
template <class T>
T MemberAt(const nlohmann::json& doc, const char* key, T fallback, const LoadContext& ctx) {
    constexpr bool kText = std::is_same_v<T, std::string>;
    auto found = doc.find(key);
    if (found == doc.end()) {
        return fallback;
    }
    // Types are matched strictly, with no conversion: "active": 1 is not a boolean, so it is
    // logged and the fallback is used.
    if (kText ? !found->is_string() : !found->is_boolean()) {
        Log::Error("'" + std::string(key) + "' of an object in " + ctx.Document() + " is not " +
                       (kText ? "a text" : "true or false") + " but " + JsonText::Describe(*found),
                   "SceneBuilder");
        return fallback;
    }
    return found->get<T>();
}

std::string TextAt(const nlohmann::json& doc, const char* key, const std::string& fallback, const LoadContext& ctx) {
    return MemberAt<std::string>(doc, key, fallback, ctx);
}

bool FlagAt(const nlohmann::json& doc, const char* key, bool fallback, const LoadContext& ctx) {
    return MemberAt<bool>(doc, key, fallback, ctx);
}

// Components are added in list order. An entry that is no object or has an unknown type is
// skipped, and the ones after it are still added.
void AddComponents(const nlohmann::json& list, SceneObject& object, LoadContext& ctx) {
    for (const auto& doc : list) {
        if (!IsObjectEntry(doc, "components", "'" + object.Name() + "'", ctx)) {
            continue;
        }
        std::string type = TextAt(doc, "type", "", ctx);
        std::unique_ptr<Component> component = TypeRegistry::CreateComponent(type);
        if (component == nullptr) {
            Log::Error("Unknown component type '" + type + "' on '" + object.Name() + "' in " + ctx.Document());
            continue;
        }
        // Set while the component is still held only here, so it joins the object already switched
        // on or off.
        if (doc.contains("enabled") && doc["enabled"].is_boolean()) {
            component->SetEnabled(doc["enabled"].get<bool>());
        }
        const TypeInfo* info = TypeRegistry::Find(type);
        auto fields = doc.find("fields");
        // ReadFields runs even without a "fields" member, on an empty object. It comes before the
        // component is handed over, so AddComponent receives one with its fields already read.
        info->ReadFields(info->fromComponent(component.get()), fields != doc.end() ? *fields : EmptyObject(), ctx);
        object.AddComponent(std::move(component));
    }
}

}  // namespace

// Does not resolve references in the context it was given: whoever owns that context does so after
// the last object is built. It opens no batch either, so a caller that needs the hooks held back
// must have one open.
SceneObject& SceneBuilder::BuildObject(const nlohmann::json& document, Scene& scene, Transform* parent,
                                       LoadContext& ctx) {
    // What is not an object (a template whose document is a list or a number) still gives an
    // object, empty, so the caller always has one; the document is named.
    if (!document.is_object()) {
        Log::Error("An object in " + ctx.Document() + " is not an object but " + JsonText::Describe(document),
                   "SceneBuilder");
    }
    const nlohmann::json& doc = document.is_object() ? document : EmptyObject();
    if (doc.contains("template")) {
        std::string key = TextAt(doc, "template", "", ctx);
        std::shared_ptr<Template> source = Assets::Load<Template>(key);
        if (source == nullptr) {
            Log::Error("Template '" + key + "' not found for an object in " + ctx.Document());
        }
        // The template gets a context of its own, so ids inside it stay apart from those of the
        // referring document, and two instances of one template do not share ids. Its references
        // are resolved at once, among its own objects.
        LoadContext inner("template '" + key + "'");
        // A template that was not found is built from an empty object, so the caller still gets an
        // object, named "Object" unless the referring document names it.
        SceneObject& object = BuildObject(source != nullptr ? source->ObjectDocument() : nlohmann::json::object(),
                                          scene, parent, inner);
        inner.ResolveReferences();
        // What the referring document states is laid over the finished instance: name, active
        // state, pose and id. Its other members are not read on this path.
        if (doc.contains("name")) {
            object.SetName(TextAt(doc, "name", object.Name(), ctx));
        }
        if (doc.contains("active")) {
            object.SetActive(FlagAt(doc, "active", true, ctx));
        }
        ReadPose(doc, object.GetTransform(), ctx);
        // Registered in the outer context, so the referring document can point at the instance's
        // root by its own id.
        if (doc.contains("id")) {
            ctx.AddObject(TextAt(doc, "id", "", ctx), object);
        }
        return object;
    }

    SceneObject& object = Lifecycle::NewObject(TextAt(doc, "name", "Object", ctx), scene);
    Lifecycle::ObjectAdded(object);
    // The parent is set before the pose is read, since the pose is written as local values.
    if (parent != nullptr) {
        object.GetTransform().SetParent(parent, false);
    }
    object.SetTag(TextAt(doc, "tag", "Untagged", ctx));
    object.SetLayer(ReadLayer(doc, object, ctx));
    object.SetActive(FlagAt(doc, "active", true, ctx));
    ReadPose(doc, object.GetTransform(), ctx);
    if (doc.contains("id")) {
        ctx.AddObject(TextAt(doc, "id", "", ctx), object);
    }
    const std::string owner = "'" + object.Name() + "'";
    AddComponents(ListAt(doc, "components", owner, ctx), object, ctx);
    // Children share this context, so their ids belong to the same document, and they are built in
    // list order.
    for (const auto& child : ListAt(doc, "children", owner, ctx)) {
        if (IsObjectEntry(child, "children", owner, ctx)) {
            BuildObject(child, scene, &object.GetTransform(), ctx);
        }
    }
    return object;
}

void SceneBuilder::BuildScene(const nlohmann::json& document, Scene& scene, const std::string& documentName) {
    // Declared first and so destroyed last: the batch closes, and components wake, only after
    // references are resolved and the context is gone. This also holds for the early return.
    Lifecycle::Batch batch;
    LoadContext context(documentName);
    if (!document.is_object()) {
        Log::Error(documentName + " is not an object but " + JsonText::Describe(document), "SceneBuilder");
        return;
    }
    for (const auto& object : ListAt(document, "objects", "the scene", context)) {
        if (IsObjectEntry(object, "objects", "the scene", context)) {
            BuildObject(object, scene, nullptr, context);
        }
    }
    // Must follow the loop: the first object may refer to the id of the third, which is unknown
    // until that one is built.
    context.ResolveReferences();
}

}  // namespace engine
