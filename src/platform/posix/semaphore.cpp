/*
 * Builds the counting semaphore on an unnamed POSIX one that is private to the process. POSIX has
 * no maximum per semaphore, so raise() checks the stored one before it posts.
 */
#include "platform/semaphore.h"

#include <semaphore.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace morvant::platform {
namespace {

// Carries whole seconds over, since tv_nsec must stay below one second: 950,000,000 ns plus a
// delay of 100 ms gives one more second and 50,000,000 ns.
timespec monotonicTimeAfter(std::chrono::nanoseconds delay) {
    constexpr long kNanosecondsPerSecond = 1'000'000'000;
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    const auto nanoseconds = time.tv_nsec + delay.count();
    time.tv_sec += nanoseconds / kNanosecondsPerSecond;
    time.tv_nsec = nanoseconds % kNanosecondsPerSecond;
    return time;
}

}  // namespace

struct Semaphore::Native {
    sem_t semaphore;
    int maximum;
};

Semaphore::Semaphore(int maximum) : native(std::make_unique<Native>()) {
    native->maximum = maximum;
    if (sem_init(&native->semaphore, 0, 0) != 0) {
        throw std::system_error(errno, std::generic_category());
    }
}

Semaphore::~Semaphore() {
    sem_destroy(&native->semaphore);
}

void Semaphore::raise() {
    // Raises do not overlap, so between the look and the post the count can only fall.
    int count = 0;
    sem_getvalue(&native->semaphore, &count);
    if (count < native->maximum) sem_post(&native->semaphore);
}

bool Semaphore::waitFor(std::chrono::milliseconds timeout) {
    if (sem_trywait(&native->semaphore) == 0) return true;  // spares a busy caller the clock

    const timespec deadline = monotonicTimeAfter(timeout);
    // The deadline is a point in time, so a wait that a signal interrupts resumes without growing
    // longer.
    while (sem_clockwait(&native->semaphore, CLOCK_MONOTONIC, &deadline) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace morvant::platform
