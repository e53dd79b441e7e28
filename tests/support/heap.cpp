/*
 * Counts the program's allocations and makes them fail on demand. The forms of operator new all
 * end up in the nothrow one and those of delete in the plain one, so the counting and the limit
 * sit in one place. The counters are atomic because several threads may allocate at once.
 */
#include "support/heap.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> attempts{0};
std::atomic<long> blocks{0};
std::atomic<long> limit{LONG_MAX};

}  // namespace

long heap::allocations() {
    return attempts;
}

long heap::live() {
    return blocks;
}

bool heap::runsOutAfter(long allowed, const std::function<void()>& action) {
    // With 10 attempts so far and 1 allowed the limit is 11: attempt 11 succeeds and attempt 12
    // fails.
    limit = attempts + allowed;
    action();
    return limit.exchange(LONG_MAX) < attempts;
}

// Every form is replaced, since a sanitizer's own would not forward to the basic ones.

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Failed attempts count too, so once the limit is passed later attempts keep failing, and
    // runsOutAfter can tell by comparing.
    if (++attempts > limit) return nullptr;
    ++blocks;
    return std::malloc(size);
}

void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* memory) noexcept {
    if (memory) --blocks;
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}

void operator delete[](void* memory) noexcept {
    operator delete(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    operator delete(memory);
}
