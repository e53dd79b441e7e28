// How the built DLL uses its semaphore.

#include <gtest/gtest.h>

#include <atomic>

#include "support/bridge.h"
#include "win32/replaced_import.h"

namespace {

// Set when the DLL creates its semaphore; the other two replacements use it to tell that handle
// from the rest.
HANDLE semaphore;
LONG initialCount;
LONG maximumCount;
std::atomic<DWORD> waitPeriod;
Latch waits;
int closes;

HANDLE WINAPI createSemaphore(SECURITY_ATTRIBUTES* security, LONG initial, LONG maximum,
                              const char* name) {
    initialCount = initial;
    maximumCount = maximum;
    // This call goes through the test program's own import, which is not replaced, so it reaches
    // the system.
    return semaphore = CreateSemaphoreA(security, initial, maximum, name);
}

DWORD WINAPI waitForSingleObject(HANDLE object, DWORD milliseconds) {
    if (object == semaphore) {
        waitPeriod = milliseconds;
        waits.raise();
    }
    return WaitForSingleObject(object, milliseconds);
}

BOOL WINAPI closeHandle(HANDLE object) {
    if (object == semaphore) ++closes;
    return CloseHandle(object);
}

TEST(DllSemaphore, Holds2000IsWaitedOnFor100MsAndIsClosed) {
    // The replacements must be in place before the handle is created and remain until it is
    // released.
    const ReplacedImport create("Morvant.dll", "CreateSemaphoreA", createSemaphore);
    const ReplacedImport wait("Morvant.dll", "WaitForSingleObject", waitForSingleObject);
    const ReplacedImport close("Morvant.dll", "CloseHandle", closeHandle);

    SIPCallbackEventEx* const handle = MORV_createSIPCallbackHandle();
    // Without this the handle could be released before the DLL has waited once, and no period
    // would be recorded.
    waits.waitFor(1);
    MORV_releaseSIPCallbackHandle(handle);

    EXPECT_EQ(initialCount, 0);
    EXPECT_EQ(maximumCount, 2000);
    EXPECT_EQ(waitPeriod, 100u);
    EXPECT_EQ(closes, 1);
}

}  // namespace
