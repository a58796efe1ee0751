/*
 * Implements the two intrusive queues that hold parked waits: a doubly linked list in arrival
 * order and a binary min-heap ordered by wake time. Nodes are linked in place and not owned, and
 * each records the queue it is in, so Unlink() can take it out from anywhere without a search.
 * Both ways of inserting unlink first, which keeps a node in at most one queue.
 */
#include "engine/tasks/TaskWaitQueue.h"

#include <utility>

#include "engine/tasks/TaskRoot.h"

namespace engine::detail {
namespace {

// Wake times come from sums of frame deltas; without a little slack a delay of exactly ten
// 0.1 s frames would wait for an eleventh.
constexpr double kDueTolerance = 1e-6;

}  // namespace

void WaitNode::Unlink() {
    if (_list != nullptr) {
        _list->Remove(*this);
    }
    if (_heap != nullptr) {
        _heap->Remove(*this);
    }
}

// Does not unlink the node, so callers take it out of its queue first; afterwards the node may no
// longer exist.
void WaitNode::Resume() { detail::Resume(handle, root); }

void WaitList::PushBack(WaitNode& node) {
    node.Unlink();
    node._list = this;
    node._prev = _tail;
    node._next = nullptr;
    if (_tail != nullptr) {
        _tail->_next = &node;
    } else {
        _head = &node;
    }
    _tail = &node;
    ++_size;
}

WaitNode* WaitList::PopFront() {
    WaitNode* node = _head;
    if (node != nullptr) {
        Remove(*node);
    }
    return node;
}

// Nodes move one at a time because each stores a pointer to its list. Order is kept, and other
// must be a different list or the loop would not end.
void WaitList::Splice(WaitList& other) {
    while (WaitNode* node = other.PopFront()) {
        PushBack(*node);
    }
}

void WaitList::MoveIf(WaitList& other, const std::function<bool(const WaitNode&)>& filter) {
    WaitNode* node = _head;
    while (node != nullptr) {
        // Read before the move, since PushBack relinks the node into the other list.
        WaitNode* next = node->_next;
        if (filter(*node)) {
            other.PushBack(*node);
        }
        node = next;
    }
}

// Only detaches the nodes; nothing is resumed or destroyed.
void WaitList::Clear() {
    while (PopFront() != nullptr) {
    }
}

// The node must be in this list, which is not checked; a missing neighbour is taken to mean that
// it is the head or the tail.
void WaitList::Remove(WaitNode& node) {
    if (node._prev != nullptr) {
        node._prev->_next = node._next;
    } else {
        _head = node._next;
    }
    if (node._next != nullptr) {
        node._next->_prev = node._prev;
    } else {
        _tail = node._prev;
    }
    node._list = nullptr;
    node._prev = nullptr;
    node._next = nullptr;
    --_size;
}

void TimerHeap::Push(WaitNode& node) {
    node.Unlink();
    node._heap = this;
    node._sequence = ++_lastSequence;
    node._heapIndex = _nodes.size();
    _nodes.push_back(&node);
    SiftUp(node._heapIndex);
}

void TimerHeap::PopDue(double now, WaitList& due) {
    while (!_nodes.empty() && _nodes.front()->wakeTime <= now + kDueTolerance) {
        // PushBack unlinks the node from this heap, which brings the next earliest to the front
        // and lets the loop advance.
        due.PushBack(*_nodes.front());
    }
}

void TimerHeap::Clear() {
    while (!_nodes.empty()) {
        // Taking the last slot needs no swap or sifting.
        Remove(*_nodes.back());
    }
}

void TimerHeap::Remove(WaitNode& node) {
    std::size_t index = node._heapIndex;
    std::size_t last = _nodes.size() - 1;
    if (index != last) {
        Swap(index, last);
    }
    _nodes.pop_back();
    node._heap = nullptr;
    node._heapIndex = 0;
    if (index < _nodes.size()) {
        // The node moved into the gap may come from another branch, so it can belong higher or
        // lower. With wake times 1, 10, 2, 11, 12, 3, 4, removing 11 puts 4 below 10, and it has
        // to rise.
        SiftUp(index);
        SiftDown(index);
    }
}

bool TimerHeap::Before(std::size_t a, std::size_t b) const {
    const WaitNode& x = *_nodes[a];
    const WaitNode& y = *_nodes[b];
    if (x.wakeTime != y.wakeTime) {
        return x.wakeTime < y.wakeTime;
    }
    // Equal wake times resume in the order they were pushed; a heap alone would not keep that
    // order.
    return x._sequence < y._sequence;
}

void TimerHeap::Swap(std::size_t a, std::size_t b) {
    std::swap(_nodes[a], _nodes[b]);
    // The stored indexes must follow each swap, because Remove() finds a node's slot through them.
    _nodes[a]->_heapIndex = a;
    _nodes[b]->_heapIndex = b;
}

void TimerHeap::SiftUp(std::size_t index) {
    while (index > 0) {
        std::size_t parent = (index - 1) / 2;
        if (!Before(index, parent)) {
            return;
        }
        Swap(index, parent);
        index = parent;
    }
}

void TimerHeap::SiftDown(std::size_t index) {
    for (;;) {
        std::size_t smallest = index;
        std::size_t left = 2 * index + 1;
        std::size_t right = left + 1;
        if (left < _nodes.size() && Before(left, smallest)) {
            smallest = left;
        }
        // Compared with the smaller of parent and left child, so the earliest of the three moves
        // up.
        if (right < _nodes.size() && Before(right, smallest)) {
            smallest = right;
        }
        if (smallest == index) {
            return;
        }
        Swap(index, smallest);
        index = smallest;
    }
}

}  // namespace engine::detail
