#pragma once
// Runs the ad framework's listener calls on the main thread: any thread enqueues, the
// dispatcher's Update empties the queue once per frame, oldest first. Actions enqueued while
// it empties (also by the actions themselves) run in the same Update. An action that throws
// ends that frame's drain; the ones behind it stay queued for a later frame.
//
// The queue outlives the component's lookups: the impression thread enqueues through the
// queue published when the dispatcher was created, never through the scene search, so the
// dispatcher must exist (created on the main thread) before the SDK starts.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "ads/utils/MonoSingleton.h"

namespace ads {

class AdsActionQueue {
public:
    void Enqueue(std::function<void()> action);
    // The oldest action, or an empty one when the queue is empty.
    std::function<void()> TryDequeue();
    std::size_t Count() const;

private:
    mutable std::mutex _mutex;
    std::deque<std::function<void()>> _actions;
};

class AdsMainThreadDispatcher : public MonoSingleton<AdsMainThreadDispatcher> {
public:
    void Execute(std::function<void()> action);
    std::size_t PendingCount() const { return _actionQueue->Count(); }

    // The queue of the live dispatcher, from any thread; null when there is none.
    static std::shared_ptr<AdsActionQueue> PublishedQueue();

    static void RegisterType();

protected:
    void OnMonoSingletonCreated() override;
    void OnMonoSingletonDestroyed() override;
    void Update() override;

private:
    std::shared_ptr<AdsActionQueue> _actionQueue = std::make_shared<AdsActionQueue>();
};

}  // namespace ads
