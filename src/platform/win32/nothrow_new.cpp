// The DLL's non-throwing `new`. The replacement holds inside the DLL only.
//
// MinGW's own calls the throwing form and catches the exception. But a thread's first throw
// allocates, and ends the process if it cannot, which is just when these are meant to return null.
// The runtime's `delete` is free(), so it needs no replacement.

#include <cstdlib>
#include <new>

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size);
}
