/*
 * Actions pass through a locked queue that the dispatcher shares with other threads through a
 * published pointer. Two locks are involved: one guards that pointer, the other the queue's
 * contents. A thread that has fetched the queue co-owns it, so enqueuing stays valid even after
 * the dispatcher is destroyed.
 */
#include "ads/utils/AdsMainThreadDispatcher.h"

#include "engine/types/TypeRegistry.h"

namespace ads {

namespace {

struct Published {
    std::mutex mutex;
    std::shared_ptr<AdsActionQueue> queue;
};

Published& Shared() {
    // A function-local static is built on first use, and the language makes that construction
    // thread-safe.
    static Published published;
    return published;
}

}  // namespace

void AdsActionQueue::Enqueue(std::function<void()> action) {
    std::lock_guard lock(_mutex);
    _actions.push_back(std::move(action));
}

std::function<void()> AdsActionQueue::TryDequeue() {
    std::lock_guard lock(_mutex);
    if (_actions.empty()) {
        // The empty function is the signal that ends the loop in Update, so an empty action in the
        // queue would stop that frame's drain early.
        return {};
    }
    std::function<void()> action = std::move(_actions.front());
    _actions.pop_front();
    return action;
}

std::size_t AdsActionQueue::Count() const {
    std::lock_guard lock(_mutex);
    return _actions.size();
}

void AdsMainThreadDispatcher::Execute(std::function<void()> action) { _actionQueue->Enqueue(std::move(action)); }

std::shared_ptr<AdsActionQueue> AdsMainThreadDispatcher::PublishedQueue() {
    std::lock_guard lock(Shared().mutex);
    return Shared().queue;
}

void AdsMainThreadDispatcher::OnMonoSingletonCreated() {
    std::lock_guard lock(Shared().mutex);
    Shared().queue = _actionQueue;
}

void AdsMainThreadDispatcher::OnMonoSingletonDestroyed() {
    std::lock_guard lock(Shared().mutex);
    // Clears the slot only if it still holds this dispatcher's queue, so a late destruction cannot
    // withdraw one published by a newer dispatcher.
    if (Shared().queue == _actionQueue) {
        Shared().queue.reset();
    }
}

void AdsMainThreadDispatcher::Update() {
    // The queue is not held while an action runs, so an action may enqueue more.
    while (std::function<void()> action = _actionQueue->TryDequeue()) {
        action();
    }
}

void AdsMainThreadDispatcher::RegisterType() { engine::TypeBuilder<AdsMainThreadDispatcher>("AdsMainThreadDispatcher"); }

}  // namespace ads
