// What the library allocates, and what it does when memory, threads or semaphores run out.

#include <new>

#include "allocation.h"
#include "support/bridge.h"
#include "support/heap.h"
#include "support/system.h"

// In place of the library's own, so that all it allocates is counted and can fail.

void* morvant::allocateBytes(std::size_t size) noexcept {
    return operator new(size, std::nothrow);
}

void morvant::freeBytes(void* memory) noexcept {
    operator delete(memory);
}

namespace {

// Handlers here must not allocate.
char received[4096];
int32_t receivedKey;

// Runs on the worker thread and copies into static storage, so it adds nothing to the allocation
// counts. The text and its terminator must fit into 4096 bytes.
void MORV_CALLBACK onOptions(int32_t key, const char* text) {
    receivedKey = key;
    std::strcpy(received, text);
}

SIPCallbackCommand* options(const char* text) {
    SIPCallbackCommand* const command = coreCreateCommand(32);
    command->messageText = coreCreateText(text);
    return command;
}

bool throwsBadAlloc(const std::function<void()>& action) {
    try {
        action();
        return false;
    } catch (const std::bad_alloc&) {
        return true;
    }
}

void createAndRelease() {
    MORV_releaseSIPCallbackHandle(MORV_createSIPCallbackHandle());
}

TEST(Creation, FailsCleanlyAtEachAllocation) {
    // Each pass lets one more allocation succeed, so that each in turn is the first to fail, until
    // a pass gets all it needs.
    for (long allowed = 0;; ++allowed) {
        const long live = heap::live();
        bool threw = false;
        const bool ranOut =
            heap::runsOutAfter(allowed, [&] { threw = throwsBadAlloc(createAndRelease); });
        ASSERT_EQ(heap::live(), live) << allowed;
        // A failed allocation has to surface as bad_alloc; one swallowed on the way would make the
        // two differ.
        ASSERT_EQ(threw, ranOut) << allowed;
        if (!ranOut) {
            // If creation allocated nothing, the first pass would end the loop without having
            // tested a failure.
            EXPECT_GT(allowed, 0);
            break;
        }
    }
}

TEST(Creation, FailsCleanlyWithoutAThreadOrASemaphore) {
    for (const auto without : {withoutThreads, withoutSemaphores}) {
        const long live = heap::live();
        without([] { EXPECT_TRUE(throwsBadAlloc(createAndRelease)); });
        EXPECT_EQ(heap::live(), live);
    }
}

class Memory : public Bridge {
protected:
    Memory() {
        MORV_setRecvOptionsHandler(handle, onOptions, 5);
        std::strcpy(received, "nothing");
    }
};

TEST_F(Memory, ASetterWithoutItThrowsAndLeavesTheTableAsItWas) {
    // Key 1 is smaller than the constructor's 5, so the key that arrives tells whether this
    // registration took effect.
    const auto set = [this] { MORV_setRecvOptionsHandler(handle, onOptions, 1); };
    bool threw = false;
    EXPECT_TRUE(heap::runsOutAfter(0, [&] { threw = throwsBadAlloc(set); }));
    EXPECT_TRUE(threw);
    roundTrip(options(""));
    EXPECT_EQ(receivedKey, 5);

    EXPECT_FALSE(heap::runsOutAfter(1, set));
    roundTrip(options(""));
    EXPECT_EQ(receivedKey, 1);
}

TEST_F(Memory, AnEventSurvivesTheFailureOfEachAllocation) {
    ASSERT_TRUE(useCodePage(CodePage::kWindows1252));
    // The event needs two allocations, first the queue entry and then the conversion. With 0
    // allowed the handler is not called and "nothing" stays; with 1 the UTF-8 text arrives
    // unconverted; with 2 the é becomes the single byte E9.
    const struct {
        const char* name;
        long allowed;
        bool runsOut;
        bool handedBackAtOnce;
        const char* text;
    } cases[] = {
        {"no queue entry", 0, true, true, "nothing"},
        {"no conversion", 1, true, false, "café"},
        {"all is well again", 2, false, false, "caf\xE9"},
    };
    for (const auto& [name, allowed, runsOut, handedBackAtOnce, text] : cases) {
        SCOPED_TRACE(name);
        // roundTrip has to wait inside the action, since the limit must still hold when the worker
        // converts the text.
        EXPECT_EQ(heap::runsOutAfter(allowed, [this] { roundTrip(options("café")); }), runsOut);
        EXPECT_EQ(lastHandBackThread() == std::this_thread::get_id(), handedBackAtOnce);
        EXPECT_STREQ(received, text);
    }
    release();
    EXPECT_EQ(handBacks.count(), 3u);
}

TEST_F(Memory, AnAsciiEventCostsOneQueueEntryAndGivesItBack) {
    const long allocations = heap::allocations();
    const long live = heap::live();
    roundTrip(options("longer than any string that could be kept without allocating"));
    EXPECT_EQ(heap::allocations() - allocations, 1);
    // Checked right after the hand-back, so the queue entry must be freed before the record is
    // handed back.
    EXPECT_EQ(heap::live(), live);
}

}  // namespace
