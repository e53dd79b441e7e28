#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core.h"
#include "morvant/morvant.h"

// A count that threads meet at. Those that wait at the same time wait for the same target. A wait
// that is never satisfied ends the program with a failure.
class Latch {
public:
    void raise();
    void waitFor(size_t target = 1);
    size_t count();

private:
    std::mutex mutex;
    std::condition_variable raised;
    size_t value = 0;
    size_t awaited = 0;  // spares needless wake-ups, which are slow under Wine
};

// Fills a text field, without a terminator if the text takes all of it.
inline void setText(char (&field)[512], const std::string& text) {
    std::memset(field, 0, sizeof field);
    text.copy(field, sizeof field);
}

// A handle, and a ledger of what became of the records that the stand-in core reported to it.
// Tests tell records apart by their sessionId.
class Bridge : public testing::Test, private CoreWatcher {
protected:
    static constexpr int32_t kInviteClosed = 8;
    static constexpr int32_t kNullRecord = -1;  // stands for a null record in the ledger

    Bridge();

    // Not the destructor: the worker must end while the whole fixture is still there.
    void TearDown() override;

    void release();

    // Reports an InviteClosed event.
    void report(int32_t sessionId);

    // Reports the record and waits until it has been handed back.
    void roundTrip(SIPCallbackCommand* command);

    // Has `action` called with the sessionId of each InviteClosed event.
    void onInviteClosed(std::function<void(int32_t)> action);

    std::vector<int32_t> handedBackIds();
    std::thread::id lastHandBackThread();

    SIPCallbackEventEx* handle = nullptr;
    Latch handBacks;
    Latch freedRecords;

private:
    void handedBack(const SIPCallbackCommand* command) override;
    void freeingCommand(const void*) override { freedRecords.raise(); }

    std::mutex ledgerMutex;
    std::vector<int32_t> ids;
    std::thread::id lastThread;
};
