/*
 * Runs thread() on a std::thread, with an atomic flag as the only stop signal.
 */
#include "rutil/ThreadIf.hxx"

namespace resip {

ThreadIf::~ThreadIf() {
    // Named in full, since no override can be reached from here.
    ThreadIf::shutdown();
    join();
}

void ThreadIf::run() {
    runner = std::thread([this] { thread(); });
}

void ThreadIf::shutdown() {
    stopRequested = true;
}

bool ThreadIf::isShutdown() const {
    return stopRequested;
}

void ThreadIf::join() {
    if (runner.joinable()) runner.join();
}

}  // namespace resip
