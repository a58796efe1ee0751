/*
 * The replaced allocation forms end in one of two helpers, which add to process-wide counters,
 * trace when asked and then take the block from the C allocator. The readers return running
 * totals, so a caller measures a stretch of code by the difference of two readings. Tracing runs
 * inside operator new itself and must therefore keep to stack buffers and direct writes.
 */
#include "bench/AllocationCounter.h"

#include <execinfo.h>  // backtrace, backtrace_symbols_fd
#include <unistd.h>    // write

#include <algorithm>  // std::copy
#include <atomic>
#include <charconv>  // std::to_chars, which never allocates
#include <cstdlib>   // malloc, free, aligned_alloc
#include <new>
#include <string_view>

namespace bench {
namespace {

// Constant-initialised, so allocations made by static constructors before main are counted too.
// Relaxed order is enough because the counters guard no other data.
std::atomic<std::uint64_t> s_count{0};
std::atomic<std::uint64_t> s_bytes{0};
std::atomic<std::uint32_t> s_traceLeft{0};
// backtrace may allocate the first time it runs; those allocations are not traced again.
thread_local bool t_tracing = false;

// The line is built on the stack: 17 characters, at most 20 digits of a 64-bit size and 7 more
// make 44 of the 64.
void WriteHeader(std::size_t size) {
    constexpr std::string_view prefix = "== allocation of ";
    constexpr std::string_view suffix = " bytes\n";
    char line[64] = {};
    char* end = std::copy(prefix.begin(), prefix.end(), line);
    end = std::to_chars(end, line + sizeof(line) - suffix.size(), size).ptr;
    end = std::copy(suffix.begin(), suffix.end(), end);
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, line, static_cast<std::size_t>(end - line));
}

// Nothing here may allocate through operator new: it runs inside it.
void Trace(std::size_t size) {
    // Checked before the limit is touched, so nested allocations use none of it, though they are
    // still counted.
    if (t_tracing) {
        return;
    }
    // Threads compete for the remaining traces. A failed exchange reloads the value and zero is
    // tested again, so with one left two threads cannot both take it, nor can the counter wrap
    // below zero.
    std::uint32_t left = s_traceLeft.load(std::memory_order_relaxed);
    do {
        if (left == 0) {
            return;
        }
    } while (!s_traceLeft.compare_exchange_weak(left, left - 1, std::memory_order_relaxed));
    t_tracing = true;
    WriteHeader(size);
    void* frames[32] = {};
    // The frames are then printed by backtrace_symbols_fd, which writes straight to the
    // descriptor, where backtrace_symbols would allocate its result.
    int depth = ::backtrace(frames, 32);
    ::backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    t_tracing = false;
}

void* Allocate(std::size_t size) {
    s_count.fetch_add(1, std::memory_order_relaxed);
    s_bytes.fetch_add(size, std::memory_order_relaxed);
    Trace(size);
    // malloc(0) may return null, which the throwing forms would take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    s_count.fetch_add(1, std::memory_order_relaxed);
    s_bytes.fetch_add(size, std::memory_order_relaxed);
    Trace(size);
    auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    std::size_t rounded = (size + align - 1) / align * align;
    // Size 20 at alignment 16 rounds to 32; size 0 stays 0 and is raised to one full alignment.
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

}  // namespace

std::uint64_t AllocationCounter::Count() {
    return s_count.load(std::memory_order_relaxed);
}

std::uint64_t AllocationCounter::Bytes() {
    return s_bytes.load(std::memory_order_relaxed);
}

// Replaces what is left of an earlier limit instead of adding to it.
void AllocationCounter::TraceNext(std::uint32_t limit) {
    s_traceLeft.store(limit, std::memory_order_relaxed);
}

}  // namespace bench

// The replaced global forms. Throwing forms throw bad_alloc as the standard ones do; every
// delete goes back to free, which takes malloc's and aligned_alloc's blocks alike.

void* operator new(std::size_t size) {
    void* block = bench::Allocate(size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* operator new[](std::size_t size) {
    // Goes through the single-object form, so the block is counted once and a failure throws
    // there.
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench::Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return bench::Allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    void* block = bench::AllocateAligned(size, alignment);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench::AllocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench::AllocateAligned(size, alignment);
}

// No delete touches the counters, so freeing a block never lowers the totals.
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
