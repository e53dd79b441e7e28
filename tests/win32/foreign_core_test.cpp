// Morvant.dll in a folder with a core that MinGW did not compile.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <type_traits>

#include "morvant/SIPCallbackCommand.h"
#include "morvant/morvant.h"
#include "support/heap.h"

extern "C" {
void foreignReport(void* handle, int sessionId, const char* text);
int foreignHandedBack();
int foreignDestructed();
int foreignFreed();
void foreignDestroy(SIPCallbackCommand* command);
void foreignDestruct(SIPCallbackCommand* command);
}

namespace {

// Calling conventions are part of the type on 32-bit Windows, so a changed one stops the build.
static_assert(std::is_same_v<decltype(&MORV_setRecvInfoHandler),
                             void(__cdecl*)(SIPCallbackEventEx*,
                                            void(__stdcall*)(int, int, const char*), int)>);

std::string received;
std::atomic<bool> entered{false};
std::atomic<bool> unblocked{false};

void __stdcall onInfo(int key, int sessionId, const char* text) {
    // Appends, so that a second delivery would show in the final comparison.
    received += std::to_string(key) + " " + std::to_string(sessionId) + " " + text;
    entered = true;
    while (!unblocked) Sleep(1);
}

TEST(ForeignCore, ItsRecordsAreDeliveredHandedBackOrFreedByItsOwnCode) {
    SIPCallbackEventEx* const handle = MORV_createSIPCallbackHandle();
    MORV_setRecvInfoHandler(handle, onInfo, 42);
    foreignReport(handle, 7, "café");
    while (!entered) Sleep(1);

    // Counts the records made so far: the one being handled, then three that queue behind it.
    int reported = 1;
    for (; reported < 4; ++reported) foreignReport(handle, 8, "queued");

    // The blocked handler keeps the handle alive. A refused record shows that the stop has begun.
    std::thread releaser(MORV_releaseSIPCallbackHandle, handle);
    for (; foreignHandedBack() == 0; ++reported) {
        Sleep(50);
        foreignReport(handle, 9, "queued or refused");
    }
    unblocked = true;
    releaser.join();

    EXPECT_EQ(received, "42 7 caf\xE9");
    // These are the refused record and, once unblocked, the delivered one; those still queued are
    // freed without being handed back. If the first report of the second loop is refused, 5 were
    // made: 2 handed back and 3 freed directly.
    EXPECT_EQ(foreignHandedBack(), 2);
    EXPECT_EQ(foreignDestructed(), reported);
    EXPECT_EQ(foreignFreed(), reported);
}

TEST(ForeignCore, ItCanEndARecordThatMinGwMade) {
    const auto makeRecord = [] {
        auto* const command = new SIPCallbackCommand;
        // An empty text on the heap, so that a record accounts for two allocations.
        command->messageText = new char[1]();
        return command;
    };
    const long live = heap::live();

    foreignDestroy(makeRecord());
    EXPECT_EQ(heap::live(), live);

    SIPCallbackCommand* const command = makeRecord();
    foreignDestruct(command);
    ASSERT_EQ(heap::live(), live + 1) << "the destructor alone frees the text, not the record";
    // Releases the memory alone; a delete expression would run the destructor a second time.
    operator delete(command);
}

}  // namespace
