#pragma once
// Counts the program's heap allocations: this binary replaces the global operator new and
// delete (every form), so each allocation through them, from any library, is seen here.
// Allocations straight through malloc are not.
//
// With tracing on, each allocation also prints a backtrace to stderr (at most a given number
// of them), which names the code and so the frame section that allocated.

#include <cstdint>

namespace bench {

class AllocationCounter {
public:
    // Allocations and bytes asked for since the program started, on every thread.
    static std::uint64_t Count();
    static std::uint64_t Bytes();

    // Prints the backtrace of each of the next `limit` allocations (0: none).
    static void TraceNext(std::uint32_t limit);
};

// The allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : _startCount(AllocationCounter::Count()), _startBytes(AllocationCounter::Bytes()) {}

    std::uint64_t Count() const { return AllocationCounter::Count() - _startCount; }
    std::uint64_t Bytes() const { return AllocationCounter::Bytes() - _startBytes; }

private:
    std::uint64_t _startCount = 0;
    std::uint64_t _startBytes = 0;
};

}  // namespace bench
