/*
 * Keeps two sources of faults under one mutex: queues of scripted faults, each used once, and
 * standing switches with an optional count. Take tries the endpoint's own queue, then its own
 * switch, then the same pair under "*". Wait gives the mutex up while it sleeps, so other requests
 * can still take faults, and after Release later waits return at once too, since the flag stays
 * set.
 */
#include "server/FaultSwitches.h"

namespace server {

void FaultSwitches::Set(const std::string& endpoint, FaultSwitch fault) {
    std::lock_guard lock(_mutex);
    _switches[endpoint] = fault;
}

// Drops only the standing switch; faults already scripted for the endpoint stay queued, while
// ClearAll empties both.
void FaultSwitches::Clear(const std::string& endpoint) {
    std::lock_guard lock(_mutex);
    _switches.erase(endpoint);
}

void FaultSwitches::ClearAll() {
    std::lock_guard lock(_mutex);
    _switches.clear();
    _scripts.clear();
}

void FaultSwitches::Script(const std::string& endpoint, std::vector<FaultSwitch> sequence) {
    std::lock_guard lock(_mutex);
    // A second script is appended to what is left of the first, not put in its place.
    std::deque<FaultSwitch>& script = _scripts[endpoint];
    script.insert(script.end(), sequence.begin(), sequence.end());
}

std::optional<FaultSwitch> FaultSwitches::Take(const std::string& endpoint) {
    std::lock_guard lock(_mutex);
    if (std::optional<FaultSwitch> own = TakeLocked(endpoint)) {
        return own;
    }
    return TakeLocked("*");
}

std::optional<FaultSwitch> FaultSwitches::TakeLocked(const std::string& key) {
    auto scripted = _scripts.find(key);
    if (scripted != _scripts.end() && !scripted->second.empty()) {
        FaultSwitch next = scripted->second.front();
        scripted->second.pop_front();
        return next;
    }
    auto found = _switches.find(key);
    if (found == _switches.end()) {
        return std::nullopt;
    }
    FaultSwitch fault = found->second;
    // With times at 2, the first request leaves 1 and the second brings it to 0 and erases the
    // switch. Without a count it stays. The copy above keeps the answer valid after the erase.
    if (found->second.times && --*found->second.times <= 0) {
        _switches.erase(found);
    }
    return fault;
}

void FaultSwitches::Wait(std::chrono::milliseconds hold) {
    std::unique_lock lock(_mutex);
    _wake.wait_for(lock, hold, [this] { return _released; });
}

void FaultSwitches::Release() {
    {
        // Set under the mutex, so a waiter that has just checked the flag cannot miss the wake-up.
        std::lock_guard lock(_mutex);
        _released = true;
    }
    _wake.notify_all();
}

}  // namespace server
