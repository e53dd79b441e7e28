// Linking heap.cpp replaces the program's `new` and `delete` with ones that count and can fail.

#pragma once

#include <functional>

namespace heap {

long allocations();  // attempts so far, on all threads
long live();         // blocks not yet freed

// Runs `action` with its first `allowed` allocations succeeding and all later ones failing, on all
// threads. Returns whether any failed.
bool runsOutAfter(long allowed, const std::function<void()>& action);

}  // namespace heap
