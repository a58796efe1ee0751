/*
 * Turns raw key, touch, mouse and text events into one steady state per frame. The Queue methods
 * append under a mutex; Sample takes the whole batch, ages the touches of the last frame and
 * applies the events in arrival order. Touch events that have to wait go back to the front of the
 * queue for the next Sample. Readers take no lock, so they belong on the thread that samples.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/Settings.h"

namespace engine {
namespace {

// One shape for all sources: `finger` holds the finger id of a touch but the button number of a
// mouse press or release, and `phase` counts for touches only.
struct RawEvent {
    enum class Kind : std::uint8_t { KeyDown, KeyUp, Touch, MouseDown, MouseUp, MouseMove } kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

// Keys by code as a fixed set of bits, so pressing keys allocates nothing. Codes outside it
// are never held.
class KeySet {
public:
    // The range check comes first because bitset::test throws for an index past its size.
    bool contains(KeyCode key) const { return InRange(key) && _bits.test(Index(key)); }
    void insert(KeyCode key) {
        if (InRange(key)) {
            _bits.set(Index(key));
        }
    }
    bool erase(KeyCode key) {
        const bool held = contains(key);
        if (held) {
            _bits.reset(Index(key));
        }
        return held;
    }
    void clear() { _bits.reset(); }

private:
    static constexpr std::size_t kCodes = 512;
    // Going through uint16_t turns a negative code into a large index (-1 becomes 65535), so the
    // single upper bound in InRange rejects it too.
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(static_cast<std::uint16_t>(key)); }
    static bool InRange(KeyCode key) { return Index(key) < kCodes; }

    std::bitset<kCodes> _bits;
};

struct InputState {
    std::mutex mutex;  // sources may queue from another thread (the window's event pump)
    std::vector<RawEvent> queued;
    std::vector<RawEvent> sampling;  // trades buffers with `queued` each frame
    KeySet held;
    KeySet down;
    KeySet up;
    std::vector<Touch> touches;
    Vector2 mousePosition;
    std::string queuedText;
    std::string typed;
};

InputState& S() {
    static InputState state;
    return state;
}

void Queue(RawEvent event) {
    std::lock_guard lock(S().mutex);
    S().queued.push_back(event);
}

void ApplyTouch(std::vector<Touch>& touches, const RawEvent& e) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
    if (it == touches.end()) {
        // A finger not in the list starts here with whatever phase the event carries and no delta,
        // as there is no earlier position to measure from.
        touches.push_back(Touch{e.finger, e.position, {}, e.phase});
        return;
    }
    // Steps within a frame add up: from x 100, moves to 150 and 180 give 50 + 30 = 80. This must
    // run before the position is overwritten.
    it->deltaPosition = it->deltaPosition + (e.position - it->position);
    it->position = e.position;
    it->phase = e.phase;
}

// A touch that began or ended in this frame takes nothing more in it: a later event waits
// for the next frame, so a begin keeps the position where the finger went down and a quick
// swipe still shows as a begin, a move and an end, one frame each.
bool ClosedThisFrame(const std::vector<Touch>& touches, int finger) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger; });
    // Sample drops ended touches and sets the rest to Stationary before it applies events, so a
    // Began, Ended or Canceled found here was set in this frame.
    return it != touches.end() && it->phase != TouchPhase::Moved && it->phase != TouchPhase::Stationary;
}

KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

void KeyDown(InputState& s, KeyCode key) {
    // A press repeated while the key is held must not count as going down again.
    if (!s.held.contains(key)) {
        s.down.insert(key);
    }
    s.held.insert(key);
}

void KeyUp(InputState& s, KeyCode key) {
    // Releasing a key that is not held, for example after Reset cleared it, reports no up.
    if (s.held.erase(key)) {
        s.up.insert(key);
    }
}

// The mouse event's buttons and position; returns the finger-0 event it stands for, if any.
std::optional<RawEvent> ApplyMouse(InputState& s, const RawEvent& e) {
    // Taken before the button is applied; comparing it with the state afterwards tells a press or
    // release of the primary button from other mouse events.
    bool wasHeld = s.held.contains(KeyCode::Mouse0);
    s.mousePosition = e.position;
    if (e.kind == RawEvent::Kind::MouseDown) {
        KeyDown(s, MouseKey(e.finger));
    } else if (e.kind == RawEvent::Kind::MouseUp) {
        KeyUp(s, MouseKey(e.finger));
    }
    bool held = s.held.contains(KeyCode::Mouse0);
    // Checked only after the keys and position are updated, so the mouse buttons still read as
    // keys with the setting off.
    if (!Settings::GetBool("input.mouse_as_touch", true)) {
        return std::nullopt;
    }
    TouchPhase phase = TouchPhase::Moved;
    if (!wasHeld && held) {
        phase = TouchPhase::Began;
    } else if (wasHeld && !held) {
        phase = TouchPhase::Ended;
    } else if (!held || e.kind != RawEvent::Kind::MouseMove) {
        // The primary button did not change, so only a move while it is held concerns the finger.
        // A second button pressed meanwhile ends here.
        return std::nullopt;
    }
    return RawEvent{RawEvent::Kind::Touch, KeyCode::None, 0, phase, e.position};
}

}  // namespace

bool Input::GetKeyDown(KeyCode key) { return S().down.contains(key); }
bool Input::GetKeyUp(KeyCode key) { return S().up.contains(key); }
bool Input::GetKey(KeyCode key) { return S().held.contains(key); }
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
// An index out of range throws std::out_of_range; a negative one becomes a huge size_t and throws
// as well.
Touch Input::GetTouch(int index) { return S().touches.at(static_cast<std::size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return S().touches; }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
Vector2 Input::MousePosition() { return S().mousePosition; }
const std::string& Input::InputString() { return S().typed; }

void Input::QueueKeyDown(KeyCode key) { Queue({RawEvent::Kind::KeyDown, key, 0, TouchPhase::Began, {}}); }
void Input::QueueKeyUp(KeyCode key) { Queue({RawEvent::Kind::KeyUp, key, 0, TouchPhase::Began, {}}); }

// For a key not already held, one Sample marks it both down and up and leaves it released, so
// GetKey stays false throughout the tap.
void Input::QueueKeyTap(KeyCode key) {
    QueueKeyDown(key);
    QueueKeyUp(key);
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Queue({RawEvent::Kind::Touch, KeyCode::None, fingerId, phase, position});
}

void Input::QueueMouse(int button, bool down, Vector2 position) {
    Queue({down ? RawEvent::Kind::MouseDown : RawEvent::Kind::MouseUp, KeyCode::None, button, TouchPhase::Began, position});
}

void Input::QueueMouseMove(Vector2 position) {
    Queue({RawEvent::Kind::MouseMove, KeyCode::None, 0, TouchPhase::Moved, position});
}

void Input::QueueText(const std::string& text) {
    std::lock_guard lock(S().mutex);
    S().queuedText += text;
}

void Input::Sample() {
    InputState& s = S();
    std::vector<RawEvent>& events = s.sampling;
    // Emptied before the swap, so the sources get an empty buffer back that keeps its capacity.
    events.clear();
    {
        // Held for the swaps alone, so sources on other threads do not wait while the events are
        // applied.
        std::lock_guard lock(s.mutex);
        events.swap(s.queued);
        // Clearing first means the swap leaves `queuedText` empty, and each text shows in one
        // frame only.
        s.typed.clear();
        s.typed.swap(s.queuedText);
    }
    // Down and up last one frame; `held` is left alone and changes only through events.
    s.down.clear();
    s.up.clear();
    // Touches that ended last frame are gone; the others are stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<RawEvent> carried;
    std::set<int> waitingFingers;  // once one event of a finger waits, the later ones do too
    auto touch = [&](const RawEvent& e) {
        // With Began, Moved and Ended queued together, Began applies now and the other two wait.
        // In the next frame both apply, since a move does not close the touch, and readers see
        // Ended with the summed delta.
        if (waitingFingers.contains(e.finger) || ClosedThisFrame(s.touches, e.finger)) {
            waitingFingers.insert(e.finger);
            carried.push_back(e);
            return;
        }
        ApplyTouch(s.touches, e);
    };
    for (const RawEvent& e : events) {
        switch (e.kind) {
            case RawEvent::Kind::KeyDown:
                KeyDown(s, e.key);
                break;
            case RawEvent::Kind::KeyUp:
                KeyUp(s, e.key);
                break;
            case RawEvent::Kind::Touch:
                touch(e);
                break;
            case RawEvent::Kind::MouseDown:
            case RawEvent::Kind::MouseUp:
            case RawEvent::Kind::MouseMove:
                if (auto finger = ApplyMouse(s, e)) {
                    // If this waits, the converted touch event is what gets carried, so the mouse
                    // button is not applied a second time in the next frame.
                    touch(*finger);
                }
                break;
        }
    }
    if (!carried.empty()) {
        std::lock_guard lock(s.mutex);
        // In front, because sources may have queued newer events since the swap, and a finger's
        // events must stay in order.
        s.queued.insert(s.queued.begin(), carried.begin(), carried.end());
    }
}

void Input::Reset() {
    InputState& s = S();
    // `sampling` needs no clearing here, as Sample empties it before use.
    std::lock_guard lock(s.mutex);
    s.queued.clear();
    s.held.clear();
    s.down.clear();
    s.up.clear();
    s.touches.clear();
    s.mousePosition = {};
    s.queuedText.clear();
    s.typed.clear();
}

}  // namespace engine
