#pragma once
// RewardManager: which one-time rewards are still available in this process, and their claims
// on the game backend. Nothing is stored: a key never claimed in this process reads available,
// and Load forgets every claim 100 ms (game time) after the game manager asks. The backend
// decides in the end; the cross-app screen asks it for the redeemed keys itself.
//
// A claim marks its key unavailable before any network work and leaves it so when the claim
// fails. The claim itself goes to the game backend's reward client with the current session's
// user token (RewardBackend::ClaimReward).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/ui/rewards/RewardBackend.h"

namespace game {

class RewardManager {
public:
    using RewardAvailabilityEventHandler = std::function<void(const std::string& rewardKey, bool available)>;
    using HandlerId = std::uint64_t;

    static RewardManager& Instance();

    // The stored availability; true for a key without an entry.
    bool operator[](const std::string& rewardKey) const;
    bool Item(const std::string& rewardKey) const { return (*this)[rewardKey]; }

    // Safe from any thread; listeners are called on the main thread.
    HandlerId AddAvailabilityChanged(RewardAvailabilityEventHandler handler);
    void RemoveAvailabilityChanged(HandlerId id);

    // True once the backend accepted; fails with the backend call's error otherwise.
    engine::Task<bool> Claim(std::string rewardKey);
    // Every key reads available again after 100 ms of game time. Raises nothing.
    engine::Task<void> Load();

    // A fresh map and no listeners (tests: each engine starts a new "process").
    static void ResetForTests();

private:
    struct Listener {
        HandlerId id = 0;
        RewardAvailabilityEventHandler handler;
    };
    using ListenerList = std::vector<Listener>;

    void RaiseAvailabilityChanged(const std::string& rewardKey, bool available);

    std::unordered_map<std::string, bool> _availability;
    // Replaced whole by compare-and-swap, so adding and removing take no lock.
    std::atomic<std::shared_ptr<const ListenerList>> _listeners{std::make_shared<const ListenerList>()};
    std::atomic<HandlerId> _lastId{0};
};

}  // namespace game
