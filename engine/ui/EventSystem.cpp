/*
 * Turns the current touches and mouse state into calls on the handler interfaces. Process hands
 * them one pointer at a time to ProcessPointer, which raycasts and then runs Press, hover and
 * Drag, and Release in that order, so a press and release seen together can still click. What must
 * last between calls, such as the pressed, dragged and hovered objects, stays in the
 * PointerEventData kept by pointer id in S(). Selection is shared by all pointers: a press may
 * clear it, and handlers can set it through SetSelectedGameObject.
 */
#include "engine/ui/EventSystem.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
namespace {

constexpr int kDefaultDragThreshold = 10;
constexpr int kMouseButtons = 3;

// One pointer as this frame's input shows it.
struct PointerInput {
    // The finger id for a touch; -1, -2 and -3 for mouse buttons 0, 1 and 2.
    int id = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    bool pressed = false;
    bool released = false;
    bool hovers = false;  // enters and exits objects as it moves
    bool touch = false;   // gone once released
};

struct EventState {
    // A map keeps its elements in place, so the reference ProcessPointer holds stays valid if
    // entries for other pointers are added.
    std::map<int, PointerEventData> pointers;
    Ref<SceneObject> selected;
    // True while the select and deselect handlers run, to refuse a nested selection.
    bool selecting = false;
    int dragThreshold = kDefaultDragThreshold;
    Vector2 lastMousePosition;
    Event<SceneObject&, const PointerEventData&> clicked;
};

EventState& S() {
    static EventState state;
    return state;
}

// The nearest object from `a` upwards that `b` lies under. Null when either is null or they share
// no ancestor, which lets the caller's loops run to the top of the hierarchy.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    for (SceneObject* o = a; o != nullptr; o = o->ParentObject()) {
        if (b->GetTransform().IsChildOf(o->GetTransform())) {
            return o;
        }
    }
    return nullptr;
}

void ExitAll(PointerEventData& data) {
    std::vector<Ref<SceneObject>> hovered;
    // The list is moved out first, so handlers that touch data.hovered cannot disturb this loop.
    hovered.swap(data.hovered);
    for (const Ref<SceneObject>& o : hovered) {
        ExecuteEvents::Execute<IPointerExitHandler>(o.Get(), [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    data.pointerEnter.Reset();
}

// Exits what the pointer left and enters what it came to, up to the object both share.
void EnterAndExit(PointerEventData& data, SceneObject* entered) {
    // Without a current object there is no chain to walk up from, so the hovered list is the
    // record of what still needs an exit.
    if (entered == nullptr || data.pointerEnter.Get() == nullptr) {
        ExitAll(data);
        if (entered == nullptr) {
            return;
        }
    }
    if (data.pointerEnter.Get() == entered) {
        return;
    }
    // Going from List/RowA/Icon to List/RowB, the shared object is List: Icon and RowA are exited,
    // RowB is entered, and List hears nothing.
    SceneObject* root = CommonRoot(data.pointerEnter.Get(), entered);
    for (SceneObject* o = data.pointerEnter.Get(); o != nullptr && o != root; o = o->ParentObject()) {
        ExecuteEvents::Execute<IPointerExitHandler>(o, [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
        std::erase_if(data.hovered, [o](const Ref<SceneObject>& h) { return h.Get() == o || h.Get() == nullptr; });
    }
    // Set before the enter handlers run, so they already see the new object in the event data.
    data.pointerEnter = entered;
    for (SceneObject* o = entered; o != nullptr && o != root; o = o->ParentObject()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(o, [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        data.hovered.emplace_back(o);
    }
}

void Press(PointerEventData& data, SceneObject* over, bool hovers) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    // Pressing outside the selected object drops the selection. This comes before the down
    // handlers, so a selection made by one of them is kept.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != S().selected.Get()) {
        EventSystem::SetSelectedGameObject(nullptr);
    }
    // A new touch has no movement yet and would skip the hover step in ProcessPointer, so its
    // objects are entered here, ahead of the down event.
    if (hovers && data.pointerEnter.Get() != over) {
        EnterAndExit(data, over);
    }
    SceneObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses still has to be remembered, or Release would
    // find nothing to click.
    if (pressed == nullptr) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    // Chosen once at the press: later drag events go to this object even when the pointer has left
    // it.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
}

// Ends the press early with an up event and rules out the click, but leaves the drag running.
void CancelPress(PointerEventData& data) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
}

void Drag(PointerEventData& data) {
    SceneObject* drag = data.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    if (!data.dragging) {
        // Measured from the press position, not from the last move, so slow drags add up. With a
        // threshold of 10, going from (100, 100) to (106, 108) is a distance of 10 and starts the
        // drag.
        float moved = (data.position - data.pressPosition).Magnitude();
        if (data.useDragThreshold && moved < static_cast<float>(S().dragThreshold)) {
            return;
        }
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // When something else takes the drag, such as a list around a pressed button, the button gets
    // its up event now and no click later. If the pressed object is itself the drag target, the
    // press stays and can still click on release.
    if (data.pointerPress.Get() != drag) {
        CancelPress(data);
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&data](IDragHandler& h) { h.OnDrag(data); });
}

void Release(PointerEventData& data, SceneObject* over) {
    SceneObject* pressed = data.pointerPress.Get();
    // The up event goes to the object that was pressed, wherever the pointer is now.
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the release to lead to the same click handler as the press. Moving between two
    // children of one button still clicks; releasing over another button does not.
    if (pressed != nullptr && data.eligibleForClick && ExecuteEvents::GetEventHandler<IPointerClickHandler>(over) == pressed) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
        S().clicked.Invoke(*pressed, data);
    }
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    if (data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag.Reset();
}

void ProcessPointer(const PointerInput& input) {
    auto [it, fresh] = S().pointers.try_emplace(input.id);
    PointerEventData& data = it->second;
    if (fresh) {
        data.pointerId = input.id;
        // Starts a new pointer at its own position, so its first delta is zero and not a jump from
        // the origin.
        data.position = input.position;
    }
    data.button = input.button;
    data.delta = input.position - data.position;
    data.position = input.position;
    bool moved = data.delta != Vector2();
    // A still pointer keeps its last raycast result, which saves a raycast but means objects
    // appearing under it are noticed at the next move, press or release.
    if (input.pressed || input.released || moved) {
        data.pointerCurrentRaycast = GraphicRaycaster::Raycast(data.position);
    }
    SceneObject* over = data.pointerCurrentRaycast.Get();
    if (input.pressed) {
        Press(data, over, input.hovers);
    }
    // Movement arriving together with the release causes no hover or drag step, but the raycast
    // above has already used the new position for Release.
    if (!input.released && moved) {
        if (input.hovers) {
            EnterAndExit(data, over);
        }
        Drag(data);
    }
    if (!input.released) {
        return;
    }
    Release(data, over);
    if (input.touch) {
        ExitAll(data);
        // Must come last, since `data` lives in this entry. Mouse entries are kept, because the
        // mouse still has a position after a release.
        S().pointers.erase(it);
    }
}

void ProcessTouches() {
    for (const Touch& touch : Input::Touches()) {
        // A cancelled touch is released in the same way as an ended one.
        bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        ProcessPointer({touch.fingerId, PointerButton::Left, touch.position, touch.phase == TouchPhase::Began, ended, true, true});
    }
}

void ProcessMouse() {
    Vector2 position = Input::MousePosition();
    bool moved = position != S().lastMousePosition;
    S().lastMousePosition = position;
    bool any = moved;
    for (int b = 0; b < kMouseButtons && !any; ++b) {
        any = Input::GetMouseButton(b) || Input::GetMouseButtonUp(b);
    }
    // A mouse that neither moved nor has a button held or released needs no further work.
    if (!any) {
        return;
    }
    // Taken as finger 0, the primary button has already been seen as a touch.
    int first = Settings::GetBool("input.mouse_as_touch", true) ? 1 : 0;
    for (int b = first; b < kMouseButtons; ++b) {
        bool down = Input::GetMouseButtonDown(b);
        bool up = Input::GetMouseButtonUp(b);
        // Only button 0 hovers, so when the loop starts at 1 the mouse sends no enter or exit
        // events, and the other buttons are processed just while they are in use.
        bool hovers = b == 0;
        if (down || up || Input::GetMouseButton(b) || (hovers && moved)) {
            ProcessPointer({-1 - b, static_cast<PointerButton>(b), position, down, up, hovers, false});
        }
    }
}

}  // namespace

SceneObject* EventSystem::RaycastAt(Vector2 position) { return GraphicRaycaster::Raycast(position); }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    auto it = S().pointers.find(pointerId);
    // Answers from the pointer's last raycast. An unknown id, such as a finger already lifted,
    // gives false.
    return it != S().pointers.end() && it->second.pointerCurrentRaycast.Get() != nullptr;
}

SceneObject* EventSystem::CurrentSelectedGameObject() { return S().selected.Get(); }

void EventSystem::SetSelectedGameObject(SceneObject* selected) {
    EventState& s = S();
    if (s.selecting) {
        Log::Error("Attempting to select " + (selected != nullptr ? selected->Name() : std::string("nothing")) +
                   " while already selecting an object");
        return;
    }
    SceneObject* old = s.selected.Get();
    if (old == selected) {
        return;
    }
    s.selecting = true;
    // Stored before the handlers run, so both of them see the new selection as current.
    s.selected = selected;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(selected, [](ISelectHandler& h) { h.OnSelect(); });
    s.selecting = false;
}

int EventSystem::PixelDragThreshold() { return S().dragThreshold; }

// Negative values become 0, at which any movement starts a drag.
void EventSystem::SetPixelDragThreshold(int pixels) { S().dragThreshold = pixels < 0 ? 0 : pixels; }

Event<SceneObject&, const PointerEventData&>& EventSystem::Clicked() { return S().clicked; }

void EventSystem::Process() {
    ProcessTouches();
    ProcessMouse();
}

void EventSystem::Reset() {
    EventState& s = S();
    // Pointers and selection are dropped silently: no up, exit, end-drag or deselect handler is
    // called.
    s.pointers.clear();
    s.selected.Reset();
    s.selecting = false;
    s.dragThreshold = kDefaultDragThreshold;
    s.lastMousePosition = {};
    s.clicked.Clear();
}

}  // namespace engine
