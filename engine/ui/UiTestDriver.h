#pragma once
// Drives the UI the way a player would, for tests and the scripted player: finds a widget by
// its path of object names ("Canvas/Menu/RunButton": a root object, then children) and
// presses, drags or types on it through Input, so every event goes through the event system
// (and an overlay above the widget takes the pointer as it would from a finger).
//
// The calls queue input and run the frames it needs on the given engine.

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Engine;
class SceneObject;

class UiTestDriver {
public:
    explicit UiTestDriver(Engine& engine) : _engine(&engine) {}

    // The active object at `path`, searching the loaded scenes' root objects (persistent
    // scene first); null when there is none.
    static SceneObject* Find(std::string_view path);
    // The centre of the object's rectangle in canvas pixels; none without a RectTransform.
    static std::optional<Vector2> CenterOf(const SceneObject& object);

    // Presses and releases at the widget's centre; true when the click reached the widget
    // (it or an object above it took it). Logs why when it could not even try.
    bool Click(std::string_view path, PointerButton button = PointerButton::Left);
    // Presses at the widget's centre, moves by `offset` in `steps` frames, releases.
    bool Drag(std::string_view path, Vector2 offset, int steps = 5);
    // Clicks the field, types `text` in one frame, and presses Return when `submit`; false
    // when the field did not take the focus.
    bool Type(std::string_view path, const std::string& text, bool submit = true);

private:
    std::optional<Vector2> Locate(std::string_view path) const;

    Engine* _engine = nullptr;
};

}  // namespace engine
