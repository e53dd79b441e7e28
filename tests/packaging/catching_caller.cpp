// A MinGW C++ caller that catches what a failed creation throws out of Morvant.dll.

#include <cstdio>
#include <new>

#include "morvant/morvant.h"
#include "win32/replaced_import.h"

namespace {

HANDLE WINAPI noSemaphore(SECURITY_ATTRIBUTES*, LONG, LONG, const char*) {
    return nullptr;
}

}  // namespace

int main() {
    try {
        const ReplacedImport replaced("Morvant.dll", "CreateSemaphoreA", noSemaphore);
        MORV_createSIPCallbackHandle();
    } catch (const std::bad_alloc&) {
        std::puts("caught std::bad_alloc");
    }
}
