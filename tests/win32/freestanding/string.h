// The foreign core is built without a C library. This is all that the shared headers need of one.
#pragma once

#include <stddef.h>

extern "C" void* memset(void* memory, int byte, size_t size);
