#include "worker.h"

#include <chrono>
#include <rutil/Lock.hxx>
#include <utility>

#include "handle.h"
#include "morvant/SIPCallbackCommand.h"

namespace morvant {
namespace {

constexpr int kMaxPendingWakeUps = 2000;

// A stop request does not wake the worker, so this is how long an idle one may take to see it.
constexpr std::chrono::milliseconds kWaitPeriod{100};

}  // namespace

CallbackThread::CallbackThread() : semaphore(kMaxPendingWakeUps) {}

CallbackThread::~CallbackThread() {
    shutdown();
    join();

    resip::Lock lock(queueMutex);
    while (const auto entry = commandQueue.popFront()) entry->command->destroy();
}

bool CallbackThread::postCommand(SIPCallbackCommand* command) {
    if (!command || isShutdown()) return false;
    auto entry = CommandQueue::makeEntry(command);
    if (!entry) return false;

    resip::Lock lock(queueMutex);
    commandQueue.pushBack(std::move(entry));
    semaphore.raise();
    return true;
}

void CallbackThread::thread() {
    while (!isShutdown()) {
        if (!semaphore.waitFor(kWaitPeriod)) continue;
        if (SIPCallbackCommand* command = takeCommand()) owner->dispatchCommand(command);
    }
}

SIPCallbackCommand* CallbackThread::takeCommand() {
    Allocated<CommandQueue::Entry> entry;  // before the lock, to be freed after it
    resip::Lock lock(queueMutex);
    entry = commandQueue.popFront();

    // A full semaphore drops wake-ups. Putting back the one just used, for as long as the queue is
    // that long, leaves exactly one per record by the time the queue is shorter.
    if (commandQueue.size() >= kMaxPendingWakeUps) semaphore.raise();

    return entry ? entry->command : nullptr;
}

}  // namespace morvant
