/*
 * Builds the counting semaphore on a Windows semaphore object, which holds the count and enforces
 * the maximum itself.
 */
#include "platform/semaphore.h"

#include <windows.h>

#include <system_error>

namespace morvant::platform {

struct Semaphore::Native {
    HANDLE handle;
};

Semaphore::Semaphore(int maximum) : native(std::make_unique<Native>()) {
    native->handle = CreateSemaphoreA(nullptr, 0, maximum, nullptr);
    if (!native->handle) {
        // The destructor does not run after this throw, so CloseHandle never sees the null handle.
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    }
}

Semaphore::~Semaphore() {
    CloseHandle(native->handle);
}

void Semaphore::raise() {
    ReleaseSemaphore(native->handle, 1, nullptr);  // fails at the maximum, as it should
}

// A timeout and a failed wait both differ from WAIT_OBJECT_0, so both return false.
bool Semaphore::waitFor(std::chrono::milliseconds timeout) {
    return WaitForSingleObject(native->handle, static_cast<DWORD>(timeout.count())) ==
           WAIT_OBJECT_0;
}

}  // namespace morvant::platform
