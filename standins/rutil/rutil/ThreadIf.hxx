#pragma once

#include <atomic>
#include <thread>

namespace resip {

// A thread with a stop flag. A derived class must stop and join it in its own destructor, since
// thread() uses members that are gone by the time this one runs.
class ThreadIf {
public:
    virtual ~ThreadIf();

    // Starts a thread that calls thread() once. Throws std::system_error when it cannot.
    virtual void run();

    // Sets the stop flag. It is up to thread() to look at it.
    virtual void shutdown();
    bool isShutdown() const;

    // Waits for the thread to end. Returns at once if it was never started or is already joined.
    void join();

    virtual void thread() = 0;

private:
    std::thread runner;
    std::atomic<bool> stopRequested{false};
};

}  // namespace resip
