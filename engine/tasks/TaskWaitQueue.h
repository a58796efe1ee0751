#pragma once
// Where suspended waits are parked: intrusive lists (frame waits, completion-source waiters)
// and a timer heap keyed by (wake time, sequence). A node lives inside its awaiter, that is
// inside the suspended coroutine frame, and unlinks itself when destroyed, so destroying a
// suspended frame never leaves a dangling entry behind. Internal to the task system.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine::detail {

class TaskRoot;
class WaitList;
class TimerHeap;

class WaitNode {
public:
    WaitNode() = default;
    // Takes what the other waits for, never its place in a queue: awaiters are only moved
    // before they suspend.
    WaitNode(WaitNode&& other) noexcept
        : frame(other.frame),
          wakeTime(other.wakeTime),
          predicate(std::move(other.predicate)),
          failure(std::move(other.failure)) {}
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    WaitNode& operator=(WaitNode&&) = delete;
    ~WaitNode() { Unlink(); }

    void Unlink();
    bool Parked() const { return _list != nullptr || _heap != nullptr; }
    void Resume();

    std::coroutine_handle<> handle;
    TaskRoot* root = nullptr;
    // What the node waits for: a frame number, a wake time, or a predicate to poll.
    std::int64_t frame = 0;
    double wakeTime = 0.0;
    std::function<bool()> predicate;
    std::exception_ptr failure;  // a predicate that threw ends the wait with its exception

private:
    friend class WaitList;
    friend class TimerHeap;

    WaitList* _list = nullptr;
    WaitNode* _prev = nullptr;
    WaitNode* _next = nullptr;
    TimerHeap* _heap = nullptr;
    std::size_t _heapIndex = 0;
    std::uint64_t _sequence = 0;
};

// A FIFO of parked nodes. Passes take nodes out one at a time (PopFront), so a node destroyed
// mid-pass has already left or leaves cleanly.
class WaitList {
public:
    WaitList() = default;
    WaitList(const WaitList&) = delete;
    WaitList& operator=(const WaitList&) = delete;
    ~WaitList() { Clear(); }

    void PushBack(WaitNode& node);
    WaitNode* Front() const { return _head; }
    WaitNode* PopFront();
    // Moves every node of the other list to the back of this one.
    void Splice(WaitList& other);
    // Moves the nodes the filter accepts to the back of the other list, keeping their order.
    void MoveIf(WaitList& other, const std::function<bool(const WaitNode&)>& filter);
    bool Empty() const { return _head == nullptr; }
    std::size_t Size() const { return _size; }
    void Clear();

private:
    friend class WaitNode;
    void Remove(WaitNode& node);

    WaitNode* _head = nullptr;
    WaitNode* _tail = nullptr;
    std::size_t _size = 0;
};

// A binary min-heap on (wake time, sequence); the sequence keeps equal wake times in FIFO order.
class TimerHeap {
public:
    TimerHeap() = default;
    TimerHeap(const TimerHeap&) = delete;
    TimerHeap& operator=(const TimerHeap&) = delete;
    ~TimerHeap() { Clear(); }

    void Push(WaitNode& node);
    // Moves every node due at `now` to the back of the list, earliest first.
    void PopDue(double now, WaitList& due);
    std::size_t Size() const { return _nodes.size(); }
    void Clear();

private:
    friend class WaitNode;
    void Remove(WaitNode& node);
    bool Before(std::size_t a, std::size_t b) const;
    void Swap(std::size_t a, std::size_t b);
    void SiftUp(std::size_t index);
    void SiftDown(std::size_t index);

    std::vector<WaitNode*> _nodes;
    std::uint64_t _lastSequence = 0;
};

}  // namespace engine::detail
