// The road of a record: in order, off the core's threads, and to exactly one end.

#include <algorithm>
#include <numeric>

#include "support/bridge.h"

namespace {

using testing::ElementsAre;

std::vector<int32_t> sequence(int32_t first, size_t count) {
    std::vector<int32_t> numbers(count);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

// The handler runs on the worker thread and fills `delivered` without a lock. Tests therefore
// touch that vector only while no handler can be running: after waiting for the hand-backs or
// after release().
class Queue : public Bridge {
protected:
    // Notes each delivery. A record with the sessionId 0 holds the handler until `unblock` is
    // raised.
    Queue() {
        onInviteClosed([this](int32_t sessionId) {
            delivered.push_back(sessionId);
            if (sessionId != 0) return;
            blocked.raise();
            // The nth blocking record waits for the nth raise, so a raise left over from an
            // earlier round cannot let it through. In round 2 blocked.count() is 2, and one raise
            // is not enough.
            unblock.waitFor(blocked.count());
        });
    }

    std::vector<int32_t> delivered;
    Latch blocked;
    Latch unblock;
};

TEST_F(Queue, ARecordIsHandedBackOnTheWorkerThreadAfterItsHandler) {
    std::thread::id handlerThread;
    // Starts at a value other than 0, so that a handler that never ran fails the check below.
    size_t handBacksSeenByHandler = 99;
    onInviteClosed([&](int32_t) {
        handlerThread = std::this_thread::get_id();
        handBacksSeenByHandler = handBacks.count();
    });
    report(7);
    handBacks.waitFor(1);
    release();

    EXPECT_EQ(handBacksSeenByHandler, 0u);
    EXPECT_THAT(handedBackIds(), ElementsAre(7));
    EXPECT_NE(handlerThread, std::this_thread::get_id());
    EXPECT_EQ(lastHandBackThread(), handlerThread);
}

TEST_F(Queue, ANullRecordIsHandedBackAtOnce) {
    // No wait follows, because the hand-back happens inside coreReport, on the calling thread.
    coreReport(handle, nullptr);
    EXPECT_THAT(handedBackIds(), ElementsAre(kNullRecord));
    EXPECT_EQ(lastHandBackThread(), std::this_thread::get_id());
}

// The semaphore holds 2000 wake-ups. No later event comes to push a stranded record through.
TEST_F(Queue, ABacklogOfAnyLengthIsDeliveredInOrder) {
    size_t rounds = 0;
    for (const int32_t backlog : {1999, 2000, 2001, 20'000}) {
        const size_t before = handBacks.count();
        const size_t total = static_cast<size_t>(backlog) + 1;
        delivered.clear();
        report(0);
        // The worker must be inside the handler of record 0 first; otherwise it could drain part
        // of the backlog while that is still being reported.
        blocked.waitFor(++rounds);
        for (int32_t id = 1; id <= backlog; ++id) report(id);
        EXPECT_EQ(handBacks.count(), before);

        unblock.raise();
        handBacks.waitFor(before + total);
        EXPECT_EQ(delivered, sequence(0, total));
    }
}

TEST_F(Queue, EightCoreThreadsLoseNothingAndEachKeepsItsOrder) {
    constexpr int32_t kThreads = 8;
    constexpr int32_t kEach = 2000;
    Latch ready;
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ready.raise();
            ready.waitFor(kThreads);
            // Numbers run from 1 to 2000 on thread 0 and from 14001 to 16000 on thread 7. None is
            // 0, which would block the worker.
            for (int32_t i = 1; i <= kEach; ++i) report(t * kEach + i);
        });
    }
    for (std::thread& thread : threads) thread.join();
    handBacks.waitFor(kThreads * kEach);
    release();

    EXPECT_EQ(handedBackIds(), delivered);
    EXPECT_EQ(freedRecords.count(), size_t{kThreads * kEach});
    // Grouping by thread, and changing nothing else, must give every number once and in order.
    std::stable_sort(delivered.begin(), delivered.end(),
                     [](int32_t x, int32_t y) { return (x - 1) / kEach < (y - 1) / kEach; });
    EXPECT_EQ(delivered, sequence(1, kThreads * kEach));
}

TEST_F(Queue, ReleaseFinishesTheRunningHandlerAndDestroysTheBacklog) {
    report(0);
    blocked.waitFor(1);
    int32_t lastId = 0;
    while (lastId < 2500) report(++lastId);

    // The blocked handler keeps the handle alive. A refused record shows that the stop has begun.
    std::thread releaser(MORV_releaseSIPCallbackHandle, handle);
    // Records are still queued until the releaser thread has got far enough. The first one refused
    // comes back at once on this thread and ends the loop.
    while (handBacks.count() == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        report(++lastId);
    }
    EXPECT_EQ(lastHandBackThread(), std::this_thread::get_id());
    EXPECT_EQ(freedRecords.count(), 1u);

    unblock.raise();
    releaser.join();
    handle = nullptr;

    EXPECT_THAT(delivered, ElementsAre(0));
    EXPECT_THAT(handedBackIds(), ElementsAre(lastId, 0));
    // If 2501 is the refused record, ids 0 to 2501 make 2502 freed records, yet only 2501 and 0
    // are in the ledger: the backlog is freed without being handed back.
    EXPECT_EQ(freedRecords.count(), static_cast<size_t>(lastId) + 1);
}

TEST_F(Queue, HandlesShareNeitherHandlersNorWorker) {
    report(0);
    blocked.waitFor(1);

    SIPCallbackEventEx* const other = MORV_createSIPCallbackHandle();
    SIPCallbackCommand* const command = coreCreateCommand(kInviteClosed);
    command->sessionId = 1;
    coreReport(other, command);
    // This hand-back arrives while the first handle's worker is still blocked, which a shared
    // worker could not manage.
    handBacks.waitFor(1);
    MORV_releaseSIPCallbackHandle(other);

    unblock.raise();
    release();
    EXPECT_THAT(delivered, ElementsAre(0));
    EXPECT_THAT(handedBackIds(), ElementsAre(1, 0));
}

}  // namespace
