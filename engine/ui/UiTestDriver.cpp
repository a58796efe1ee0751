/*
 * Drives the UI as a user would, by queueing input and stepping the engine so that it passes
 * through the normal event handling. Objects are named by a path of names joined by slashes, and
 * the pointer aims at the centre of their rectangle. Each call runs its own frames, so its effects
 * are in place when it returns. A target that cannot be found is logged and reported as a failed
 * call.
 */
#include "engine/ui/UiTestDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

SceneObject* FindIn(const Scene& scene, std::string_view root, std::string_view rest) {
    for (SceneObject* object : scene.RootObjects()) {
        // Several roots may share a name, so an inactive one, one about to be destroyed or one
        // without the wanted child does not end the search.
        if (object->Name() != root || !object->ActiveInHierarchy() || object->IsDestroyRequested()) {
            continue;
        }
        if (rest.empty()) {
            return object;
        }
        Transform* found = object->GetTransform().Find(rest);
        if (found != nullptr && found->GetSceneObject().ActiveInHierarchy()) {
            return &found->GetSceneObject();
        }
    }
    return nullptr;
}

}  // namespace

SceneObject* UiTestDriver::Find(std::string_view path) {
    // "Canvas/List" splits into root "Canvas" and rest "List". Without a slash the whole path is
    // the root and the rest is empty, which makes FindIn return the root itself.
    std::size_t slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (SceneObject* found = FindIn(SceneManager::PersistentScene(), root, rest)) {
        return found;
    }
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (SceneObject* found = FindIn(*scene, root, rest)) {
            return found;
        }
    }
    return nullptr;
}

std::optional<Vector2> UiTestDriver::CenterOf(const SceneObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    return rect->GetWorldRect().Center();
}

bool UiTestDriver::Click(std::string_view path, PointerButton button) {
    std::optional<Vector2> at = Locate(path);
    if (!at) {
        return false;
    }
    // Held as a Ref and tested before use, since the frames stepped below may destroy the object.
    Ref<SceneObject> target = Find(path);
    bool reached = false;
    EventId id = EventSystem::Clicked().Add([&](SceneObject& clicked, const PointerEventData&) {
        // The click may be taken by the target or by an ancestor, as when a label lies on a
        // button; both count as reached.
        reached = reached || (target && target->GetTransform().IsChildOf(clicked.GetTransform()));
    });
    Input::QueueMouse(static_cast<int>(button), true, *at);
    Input::QueueMouse(static_cast<int>(button), false, *at);
    // A press and a release of one finger take a frame each.
    _engine->Step();
    _engine->Step();
    // The handler captures local variables by reference, so it must be gone before they are.
    EventSystem::Clicked().Remove(id);
    return reached;
}

bool UiTestDriver::Drag(std::string_view path, Vector2 offset, int steps) {
    std::optional<Vector2> at = Locate(path);
    if (!at) {
        return false;
    }
    // At least one move is made, which also keeps the division below from being by zero.
    int count = steps < 1 ? 1 : steps;
    Input::QueueMouse(0, true, *at);
    _engine->Step();
    for (int i = 1; i <= count; ++i) {
        // Each point is computed from the start, so rounding does not build up: an offset of 100
        // in 4 steps gives 25, 50, 75 and 100, one frame each.
        Input::QueueMouseMove(*at + offset * (static_cast<float>(i) / static_cast<float>(count)));
        _engine->Step();
    }
    Input::QueueMouse(0, false, *at + offset);
    _engine->Step();
    // True means that the target was found and the input played, not that anything responded to
    // the drag.
    return true;
}

bool UiTestDriver::Type(std::string_view path, const std::string& text, bool submit) {
    // The click's result is not used; what counts is whether the field holds the selection
    // afterwards.
    Click(path);
    SceneObject* field = Find(path);
    if (field == nullptr || EventSystem::CurrentSelectedGameObject() != field) {
        Log::Warning("UI driver: '" + std::string(path) + "' did not take the focus");
        return false;
    }
    Input::QueueText(text);
    _engine->Step();
    // Return is queued only after the frame that took the text, so the submit comes after the
    // typing.
    if (submit) {
        Input::QueueKeyTap(KeyCode::Return);
        _engine->Step();
    }
    return true;
}

std::optional<Vector2> UiTestDriver::Locate(std::string_view path) const {
    SceneObject* object = Find(path);
    if (object == nullptr) {
        Log::Warning("UI driver: no active object at '" + std::string(path) + "'");
        return std::nullopt;
    }
    std::optional<Vector2> center = CenterOf(*object);
    if (!center) {
        // The empty result is passed on, so callers need just one test for both kinds of failure.
        Log::Warning("UI driver: '" + std::string(path) + "' has no RectTransform");
    }
    return center;
}

}  // namespace engine
