#pragma once

#include <mutex>

namespace resip {

#ifdef _WIN32
// MinGW's std::mutex acquires memory when first locked and an event when first contended, and
// throws if it cannot. A slim reader/writer lock needs neither, so a post can never throw.
class Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock();
    void unlock();

private:
    void* state = nullptr;  // an SRWLOCK, without making every user include windows.h
};
#else
using Mutex = std::mutex;
#endif

}  // namespace resip
