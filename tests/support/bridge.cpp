#include "support/bridge.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

std::function<void(int32_t)> inviteClosedAction;

void MORV_CALLBACK callInviteClosedAction(int32_t, int32_t sessionId) {
    inviteClosedAction(sessionId);
}

}  // namespace

void Latch::raise() {
    const std::lock_guard lock(mutex);
    // `value` grows by one at a time, so it meets the target exactly once, and no waiter needs
    // waking before that.
    if (++value == awaited) raised.notify_all();
}

void Latch::waitFor(size_t target) {
    std::unique_lock lock(mutex);
    awaited = target;
    if (raised.wait_for(lock, std::chrono::minutes(2), [&] { return value >= target; })) return;
    ADD_FAILURE() << "stuck at " << value << " while waiting for " << target;
    // _Exit runs no destructors, which could wait for stuck threads, but it need not flush stdout
    // either.
    std::fflush(stdout);
    std::_Exit(EXIT_FAILURE);
}

size_t Latch::count() {
    const std::lock_guard lock(mutex);
    return value;
}

Bridge::Bridge() {
    ids.reserve(64);  // so that short tests can count allocations without seeing the ledger's
    coreWatch(this);
    handle = MORV_createSIPCallbackHandle();
}

void Bridge::TearDown() {
    release();
    coreWatch(nullptr);
}

void Bridge::release() {
    MORV_releaseSIPCallbackHandle(handle);
    handle = nullptr;
}

void Bridge::report(int32_t sessionId) {
    SIPCallbackCommand* const command = coreCreateCommand(kInviteClosed);
    command->sessionId = sessionId;
    coreReport(handle, command);
}

void Bridge::roundTrip(SIPCallbackCommand* command) {
    // Taken before the report, because the worker may hand the record back before coreReport
    // returns.
    const size_t before = handBacks.count();
    coreReport(handle, command);
    handBacks.waitFor(before + 1);
}

void Bridge::onInviteClosed(std::function<void(int32_t)> action) {
    inviteClosedAction = std::move(action);
    MORV_setInviteClosedHandler(handle, callInviteClosedAction, 0);
}

std::vector<int32_t> Bridge::handedBackIds() {
    const std::lock_guard lock(ledgerMutex);
    return ids;
}

std::thread::id Bridge::lastHandBackThread() {
    const std::lock_guard lock(ledgerMutex);
    return lastThread;
}

void Bridge::handedBack(const SIPCallbackCommand* command) {
    const std::lock_guard lock(ledgerMutex);
    ids.push_back(command ? command->sessionId : kNullRecord);
    lastThread = std::this_thread::get_id();
    // Raised last, so that whoever it wakes finds the record already in the ledger.
    handBacks.raise();
}
