/*
 * Implements the mutex as an exclusively held slim reader/writer lock.
 */
#include <windows.h>

#include "rutil/Mutex.hxx"

namespace resip {

// The casts below treat the pointer member as the lock itself.
static_assert(sizeof(SRWLOCK) == sizeof(void*));

void Mutex::lock() {
    AcquireSRWLockExclusive(reinterpret_cast<SRWLOCK*>(&state));
}

void Mutex::unlock() {
    ReleaseSRWLockExclusive(reinterpret_cast<SRWLOCK*>(&state));
}

}  // namespace resip
