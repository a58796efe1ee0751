#pragma once
// The latest calls of a call log, at most Capacity of them, in a ring of kept entries: a new
// call is written over the oldest one once the ring is full, so its texts and lists reuse the
// storage that entry already has and recording a call of the same shape allocates nothing.

#include <cstddef>
#include <vector>

namespace engine {

template <class Entry, std::size_t Capacity>
class CallRing {
public:
    // The entry to write the new call into (the oldest one once the ring is full).
    Entry& Next() {
        std::size_t index = 0;
        if (_size < Capacity) {
            index = _size++;  // until the ring is full, the oldest call is at 0
        } else {
            index = _first;
            _first = (_first + 1) % Capacity;
        }
        if (index == _entries.size()) {
            _entries.emplace_back();
        }
        return _entries[index];
    }

    // Oldest first.
    template <class F>
    void ForEach(F visit) const {
        for (std::size_t i = 0; i < _size; ++i) {
            visit(_entries[(_first + i) % Capacity]);
        }
    }

    std::size_t Size() const { return _size; }

    // Forgets the calls and keeps the entries' storage.
    void Clear() {
        _first = 0;
        _size = 0;
    }

    // Forgets the calls and frees the entries.
    void Free() {
        Clear();
        _entries.clear();
    }

private:
    std::vector<Entry> _entries;
    std::size_t _first = 0;
    std::size_t _size = 0;
};

}  // namespace engine
