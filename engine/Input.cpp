/*
 * Collects raw key and touch events and turns them into a per-frame picture that stays fixed
 * between samples. The Queue functions only append to a locked list; Sample takes that list and
 * works out which keys went down, went up or are held, and where each finger is. The getters read
 * the sampled sets without the lock, so they belong on the thread that calls Sample. An event
 * queued after a Sample is first seen after the next one.
 */
#include "engine/Input.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

struct RawEvent {
    enum class Kind : std::uint8_t { KeyDown, KeyUp, Touch } kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

struct InputState {
    std::mutex mutex;  // sources may queue from another thread (the window's event pump)
    std::vector<RawEvent> queued;
    std::set<KeyCode> held;
    std::set<KeyCode> down;
    std::set<KeyCode> up;
    std::vector<Touch> touches;
};

InputState& S() {
    static InputState state;
    return state;
}

void Queue(RawEvent event) {
    std::lock_guard lock(S().mutex);
    S().queued.push_back(event);
}

// Merges an event into its finger's entry. An unknown finger gets a new entry with a zero delta,
// whatever the event's phase.
void ApplyTouch(std::vector<Touch>& touches, const RawEvent& e) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
    if (it == touches.end()) {
        touches.push_back(Touch{e.finger, e.position, {}, e.phase});
        return;
    }
    // Deltas add up over the frame: a finger going from x 10 to 12 and then 15 reports 5, not 3.
    it->deltaPosition = it->deltaPosition + (e.position - it->position);
    it->position = e.position;
    // An end within the frame wins over a move; a begin keeps its phase for this frame.
    if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
        it->phase = e.phase;
    }
}

}  // namespace

bool Input::GetKeyDown(KeyCode key) { return S().down.contains(key); }
bool Input::GetKeyUp(KeyCode key) { return S().up.contains(key); }
bool Input::GetKey(KeyCode key) { return S().held.contains(key); }
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
// An index outside the list, negative ones included, throws std::out_of_range.
Touch Input::GetTouch(int index) { return S().touches.at(static_cast<std::size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return S().touches; }

void Input::QueueKeyDown(KeyCode key) { Queue({RawEvent::Kind::KeyDown, key, 0, TouchPhase::Began, {}}); }
void Input::QueueKeyUp(KeyCode key) { Queue({RawEvent::Kind::KeyUp, key, 0, TouchPhase::Began, {}}); }

// If one Sample takes both events, the key counts as down and up in that frame but not as held.
void Input::QueueKeyTap(KeyCode key) {
    QueueKeyDown(key);
    QueueKeyUp(key);
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Queue({RawEvent::Kind::Touch, KeyCode::None, fingerId, phase, position});
}

void Input::Sample() {
    InputState& s = S();
    std::vector<RawEvent> events;
    {
        std::lock_guard lock(s.mutex);
        // Swapping empties the queue under a short lock, so the event pump isn't blocked while the
        // events are applied.
        events.swap(s.queued);
    }
    // Down and up last for one sample only, whereas held carries over until a key-up arrives.
    s.down.clear();
    s.up.clear();
    // Touches that ended last frame are gone; the others are stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (const RawEvent& e : events) {
        switch (e.kind) {
            case RawEvent::Kind::KeyDown:
                // A repeated key-down for a key already held, as with auto-repeat, doesn't report
                // a second press.
                if (!s.held.contains(e.key)) {
                    s.down.insert(e.key);
                }
                s.held.insert(e.key);
                break;
            case RawEvent::Kind::KeyUp:
                // A release without a known press is ignored.
                if (s.held.erase(e.key) > 0) {
                    s.up.insert(e.key);
                }
                break;
            case RawEvent::Kind::Touch:
                ApplyTouch(s.touches, e);
                break;
        }
    }
}

void Input::Reset() {
    InputState& s = S();
    std::lock_guard lock(s.mutex);
    s.queued.clear();
    s.held.clear();
    s.down.clear();
    s.up.clear();
    s.touches.clear();
}

}  // namespace engine
