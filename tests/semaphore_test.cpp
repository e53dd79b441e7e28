#include "platform/semaphore.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;
using morvant::platform::Semaphore;

TEST(Semaphore, CountsFromZeroToItsMaximum) {
    Semaphore semaphore(2);
    EXPECT_FALSE(semaphore.waitFor(1ms));
    for (int i = 0; i < 3; ++i) semaphore.raise();
    EXPECT_TRUE(semaphore.waitFor(1ms));
    EXPECT_TRUE(semaphore.waitFor(1ms));
    EXPECT_FALSE(semaphore.waitFor(1ms));
}

// A wait that gave up early, say on the wrong clock, would leave the worker spinning but correct.
TEST(Semaphore, AWaitLastsUntilTheRaise) {
    Semaphore semaphore(1);
    std::thread raiser([&] {
        std::this_thread::sleep_for(50ms);
        semaphore.raise();
    });
    EXPECT_TRUE(semaphore.waitFor(119'999ms));  // the fraction makes the deadline carry a second
    raiser.join();
}

}  // namespace
