/*
 * Puts failing stubs in place of two of the test program's imports while an action runs, and
 * checks the process's ANSI code page without changing it.
 */
#include <windows.h>

#include "support/system.h"
#include "win32/replaced_import.h"

namespace {

uintptr_t __cdecl noThread(void*, unsigned, void*, void*, unsigned, unsigned*) {
    // Zero is how _beginthreadex reports failure.
    return 0;
}

HANDLE WINAPI noSemaphore(SECURITY_ATTRIBUTES*, LONG, LONG, const char*) {
    SetLastError(ERROR_NO_SYSTEM_RESOURCES);
    return nullptr;
}

}  // namespace

bool useCodePage(CodePage codePage) {
    return GetACP() == static_cast<UINT>(codePage);
}

void withoutThreads(const std::function<void()>& action) {
    const ReplacedImport replaced(nullptr, "_beginthreadex", noThread);
    action();
}

void withoutSemaphores(const std::function<void()>& action) {
    const ReplacedImport replaced(nullptr, "CreateSemaphoreA", noSemaphore);
    action();
}
