#pragma once
// The SDK's background thread: it takes answers that have come due and either raises them at
// once (impressions, as the native SDK does) or queues them for the per-frame update on the
// main thread. Jobs run in the order given.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk {

class MediationWorker {
public:
    MediationWorker();
    ~MediationWorker();
    MediationWorker(const MediationWorker&) = delete;
    MediationWorker& operator=(const MediationWorker&) = delete;

    void Post(std::function<void()> job);
    // Tests only: blocks until every job posted so far has run.
    void WaitIdle();

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace sdk
