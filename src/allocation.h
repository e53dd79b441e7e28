// Memory for posting and converting, which must get by without it and never throw.
//
// `new (std::nothrow)` will not do. It throws and catches inside, and a thread's first throw may
// itself need memory, and end the process when there is none. For a huge array it simply throws.

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace morvant {

// malloc and free, in a file of their own so that tests can link ones that count and fail.
void* allocateBytes(std::size_t size) noexcept;
void freeBytes(void* memory) noexcept;

struct FreeBytes {
    void operator()(void* memory) const noexcept { freeBytes(memory); }
};

template <typename T>
using Allocated = std::unique_ptr<T, FreeBytes>;

// Room for `count` objects, not initialised. Null when there is no memory for so many.
template <typename T>
Allocated<T> allocate(std::size_t count = 1) noexcept {
    static_assert(std::is_trivial_v<T>, "no constructor or destructor is run");
    if (count > PTRDIFF_MAX / sizeof(T)) return nullptr;
    return Allocated<T>(static_cast<T*>(allocateBytes(count * sizeof(T))));
}

}  // namespace morvant
