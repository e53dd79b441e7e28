#pragma once

#include <chrono>
#include <memory>

namespace morvant::platform {

// A counting semaphore that starts at 0 and never counts past its maximum.
class Semaphore {
public:
    // Throws std::system_error when the system has no semaphore to give.
    explicit Semaphore(int maximum);
    ~Semaphore();

    // Adds one to the count, unless it is at the maximum. Calls must not overlap one another.
    void raise();

    // Takes one off the count. Returns false if the count stays 0 for that long, or the wait fails.
    bool waitFor(std::chrono::milliseconds timeout);

private:
    struct Native;
    const std::unique_ptr<Native> native;
};

}  // namespace morvant::platform
