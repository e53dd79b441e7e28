/*
 * Creates records, reports them to a handle and counts the ones still alive. Single-object `new`
 * and `delete` keep that count, while the array forms serve the texts and leave it alone. Both
 * kinds of `delete` tell the watcher first, while the memory still exists. corePlay() relies on
 * the count to know when its records are gone.
 */
#include "core.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "morvant/SIPCallbackEvent.h"

namespace {

// A plain pointer, read by whichever thread frees a record, so changing it while records are on
// their way would be a data race.
CoreWatcher* currentWatcher = nullptr;
std::atomic<int> liveCommands{0};

void* allocate(std::size_t size) {
    void* const memory = std::malloc(size);
    if (!memory) std::abort();
    return memory;
}

}  // namespace

// Like a core from another compiler, this one has a `new` and `delete` of its own, which it does
// not export. So it sees every record end, and sees it only if the core's own code frees it.

void* operator new(std::size_t size) {
    ++liveCommands;
    return allocate(size);
}

void operator delete(void* memory) noexcept {
    if (currentWatcher) currentWatcher->freeingCommand(memory);
    std::free(memory);
    // Counted down last, so that once corePlay() sees 0 the watcher has been told and the memory
    // is freed.
    --liveCommands;
}

void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}

void* operator new[](std::size_t size) {
    return allocate(size);
}

void operator delete[](void* memory) noexcept {
    if (currentWatcher) currentWatcher->freeingText(memory);
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    operator delete[](memory);
}

SIPCallbackCommand* coreCreateCommand(int32_t eventKind) {
    auto* const command = new SIPCallbackCommand;
    command->eventKind = eventKind;
    return command;
}

char* coreCreateText(const char* text) {
    // The extra byte holds the terminator. The text comes from `new[]`, so it must end in
    // `delete[]`, which is what reports it to freeingText().
    return std::strcpy(new char[std::strlen(text) + 1], text);
}

void coreReport(void* handle, SIPCallbackCommand* command) {
    static_cast<SIPCallbackEvent*>(handle)->onCallbackEvent(command);
}

void coreReleaseCommand(SIPCallbackCommand* command) {
    // Told before the null check, so that the watcher also hears of a null being handed back.
    if (currentWatcher) currentWatcher->handedBack(command);
    if (command) command->destroy();
}

void coreWatch(CoreWatcher* watcher) {
    currentWatcher = watcher;
}

void corePlay(void* handle) {
    SIPCallbackCommand* const registration = coreCreateCommand(1);  // RegisterSuccess
    registration->statusCode = 200;
    std::strcpy(registration->statusText, "OK");
    coreReport(handle, registration);

    SIPCallbackCommand* const call = coreCreateCommand(3);  // InviteIncoming
    call->sessionId = 7;
    std::strcpy(call->fromAddress, "sip:alice@example.com");
    std::strcpy(call->fromDisplayName, "Alice");
    std::strcpy(call->toAddress, "sip:bob@example.com");
    std::strcpy(call->toDisplayName, "Bob");
    coreReport(handle, call);

    SIPCallbackCommand* const message = coreCreateCommand(21);  // RecvPagerMessage
    std::strcpy(message->fromAddress, "sip:carol@example.com");
    std::strcpy(message->fromDisplayName, "Carol");
    message->messageText = coreCreateText("Lunch at noon?");
    coreReport(handle, message);

    while (liveCommands > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
