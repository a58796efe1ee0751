/*
 * Runs posted jobs one at a time, in order, on a thread of its own. One mutex guards the job list
 * and both flags and is released while a job runs, so more jobs can be posted meanwhile.
 */
#include "sdk/mediation/MediationWorker.h"

#include <exception>

#include "engine/core/Log.h"

namespace sdk {

MediationWorker::MediationWorker() : _thread([this] { Run(); }) {}

MediationWorker::~MediationWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void MediationWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void MediationWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    // A job leaves the list before it runs, so an empty list alone does not mean idle.
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void MediationWorker::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
        // Tests the list and not _stop, so jobs left at destruction still run.
        if (_jobs.empty()) {
            return;
        }
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        lock.unlock();
        try {
            job();
        } catch (...) {
            engine::Log::Exception(std::current_exception(), "MediationSdk worker");
        }
        lock.lock();
        _busy = false;
        if (_jobs.empty()) {
            _idle.notify_all();
        }
    }
}

}  // namespace sdk
