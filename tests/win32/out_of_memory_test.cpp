// The built DLL when it cannot get memory. Unlike a failing `new`, a failing malloc also starves
// the compiler's runtime inside the DLL, which then cannot even throw.

#include "support/bridge.h"
#include "win32/replaced_import.h"

namespace {

void* __cdecl noMemory(size_t) {
    return nullptr;
}

using DllWithoutMemory = Bridge;

TEST_F(DllWithoutMemory, HandsARecordBackAtOnceAndCanBeReleased) {
    const ReplacedImport starved("Morvant.dll", "malloc", noMemory);
    report(1);
    EXPECT_EQ(handBacks.count(), 1u);
    EXPECT_EQ(lastHandBackThread(), std::this_thread::get_id());
    release();
}

std::string received;

void MORV_CALLBACK onOptions(int32_t, const char* text) {
    received = text;
}

TEST_F(DllWithoutMemory, DeliversAQueuedTextUnconverted) {
    Latch unblock;
    onInviteClosed([&](int32_t) { unblock.waitFor(1); });
    MORV_setRecvOptionsHandler(handle, onOptions, 0);
    report(1);
    SIPCallbackCommand* const command = coreCreateCommand(32);
    command->messageText = coreCreateText("café");
    coreReport(handle, command);

    const ReplacedImport starved("Morvant.dll", "malloc", noMemory);
    unblock.raise();
    handBacks.waitFor(2);
    EXPECT_EQ(received, "café");
}

// Makes any text seem a gigabyte long, which is 2 GB once decoded: more than an array may hold.
int WINAPI measureAsHuge(UINT, DWORD, const char*, int, wchar_t*, int) {
    return (1 << 30) + 8;
}

TEST_F(DllWithoutMemory, DeliversAHugeTextUnconverted) {
    const ReplacedImport huge("Morvant.dll", "MultiByteToWideChar", measureAsHuge);
    MORV_setRecvOptionsHandler(handle, onOptions, 0);
    SIPCallbackCommand* const command = coreCreateCommand(32);
    command->messageText = coreCreateText("naïve");
    roundTrip(command);
    EXPECT_EQ(received, "naïve");
}

}  // namespace
