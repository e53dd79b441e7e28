/*
 * Memory comes straight from malloc, so a failed request returns null.
 */
#include "allocation.h"

#include <cstdlib>

namespace morvant {

void* allocateBytes(std::size_t size) noexcept {
    return std::malloc(size);
}

void freeBytes(void* memory) noexcept {
    std::free(memory);
}

}  // namespace morvant
