/*
 * Keeps a map of claimed keys and a list of listeners for one shared manager. A claim writes false
 * into the map, awaits the backend call and notifies the listeners only when that call returns; an
 * error goes to the awaiting caller and the key stays marked. Loading clears the map after its
 * delay and leaves the listeners registered.
 */
#include "game/ui/rewards/RewardManager.h"

#include <exception>
#include <utility>

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"

namespace game {
namespace {

constexpr const char* kTag = "RewardManager";

// Resetting the slot leaves an empty pointer, so the next Instance() call builds a new manager;
// references taken before the reset no longer point to a live object.
std::unique_ptr<RewardManager>& Slot() {
    static std::unique_ptr<RewardManager> instance;
    return instance;
}

}  // namespace

RewardManager& RewardManager::Instance() {
    std::unique_ptr<RewardManager>& slot = Slot();
    if (!slot) {
        slot = std::make_unique<RewardManager>();
    }
    return *slot;
}

void RewardManager::ResetForTests() {
    Slot().reset();
}

bool RewardManager::operator[](const std::string& rewardKey) const {
    auto it = _availability.find(rewardKey);
    return it == _availability.end() || it->second;
}

RewardManager::HandlerId RewardManager::AddAvailabilityChanged(RewardAvailabilityEventHandler handler) {
    HandlerId id = ++_lastId;
    std::shared_ptr<const ListenerList> current = _listeners.load();
    std::shared_ptr<const ListenerList> next;
    do {
        // The published list is const, so the change goes into a copy. A failed exchange reloads
        // current and the copy is made again, which is why handler is copied and not moved: a
        // retry still needs it.
        auto copy = std::make_shared<ListenerList>(*current);
        copy->push_back({id, handler});
        next = std::move(copy);
    } while (!_listeners.compare_exchange_weak(current, next));
    return id;
}

void RewardManager::RemoveAvailabilityChanged(HandlerId id) {
    std::shared_ptr<const ListenerList> current = _listeners.load();
    std::shared_ptr<const ListenerList> next;
    do {
        auto copy = std::make_shared<ListenerList>(*current);
        std::erase_if(*copy, [id](const Listener& l) { return l.id == id; });
        next = std::move(copy);
    } while (!_listeners.compare_exchange_weak(current, next));
}

// A listener that throws ends this notification, not the claim.
void RewardManager::RaiseAvailabilityChanged(const std::string& rewardKey, bool available) {
    // The shared pointer keeps this snapshot alive during the loop. A handler may add or remove
    // listeners, and the change counts from the next notification.
    std::shared_ptr<const ListenerList> listeners = _listeners.load();
    try {
        for (const Listener& listener : *listeners) {
            listener.handler(rewardKey, available);
        }
    } catch (...) {
        engine::Log::Error("An availability listener failed: " + engine::ExceptionMessage(std::current_exception()),
                           kTag);
    }
}

engine::Task<bool> RewardManager::Claim(std::string rewardKey) {
    _availability[rewardKey] = false;
    if (!RewardBackend::ClaimReward) {
        throw RewardClaimError("No user session to claim the reward " + rewardKey + " with", 0);
    }
    co_await RewardBackend::ClaimReward(rewardKey);
    RaiseAvailabilityChanged(rewardKey, false);
    engine::Log::Info("Claimed " + rewardKey, kTag);
    co_return true;
}

engine::Task<void> RewardManager::Load() {
    engine::Log::Info("Loading availability of all rewards", kTag);
    co_await engine::Delay(100);
    // Cleared after the wait, so a claim marked during those 100 ms is forgotten too.
    _availability.clear();
}

}  // namespace game
