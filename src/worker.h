#pragma once

#include <rutil/Mutex.hxx>
#include <rutil/ThreadIf.hxx>

#include "command_queue.h"
#include "platform/semaphore.h"

class SIPCallbackCommand;
struct SIPCallbackEventEx;

namespace morvant {

// The thread and the queue that keep the core's threads apart from the application's handlers.
class CallbackThread final : public resip::ThreadIf {
public:
    CallbackThread();

    // Waits for the thread to end, then destroys the records still queued. Must not run on the
    // worker thread itself.
    ~CallbackThread() override;

    // Names the handle that dispatches the records. Call it before run().
    void setOwner(SIPCallbackEventEx* handle) { owner = handle; }

    // Queues a record, from any thread. Returns false, leaving the record with the caller, when it
    // is null, when the worker has been told to stop, or when there is no memory.
    bool postCommand(SIPCallbackCommand* command);

    void thread() override;

private:
    // Removes the oldest record, after a successful wait. Null when there is none.
    SIPCallbackCommand* takeCommand();

    SIPCallbackEventEx* owner = nullptr;
    platform::Semaphore semaphore;  // a wake-up per queued record; raised only under queueMutex
    CommandQueue commandQueue;
    resip::Mutex queueMutex;  // guards commandQueue; never held while a handler runs
};

}  // namespace morvant
