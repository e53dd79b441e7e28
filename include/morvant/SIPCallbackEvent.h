// The interface through which the core reports events. Shared with the core; applications need
// only morvant.h.

#ifndef MORVANT_SIP_CALLBACK_EVENT_H
#define MORVANT_SIP_CALLBACK_EVENT_H

class SIPCallbackCommand;

// The value that MORV_createSIPCallbackHandle returns is a pointer to this interface. Its table of
// virtual operations has exactly one entry.
class SIPCallbackEvent {
public:
    // Reports one event and returns without waiting for a handler. Any number of threads may call
    // it at once, until the application begins to release the handle.
    //
    // The core leaves the record valid and unchanged until it ends, in exactly one of three ways:
    //  1. It is dispatched, then passed to coreReleaseCommand on the handle's worker thread.
    //  2. It is refused (it is null, the handle is stopping, or there is no memory to queue it)
    //     and passed to coreReleaseCommand on the calling thread before this call returns.
    //  3. It is still queued when the handle is released, and is ended on the releasing thread
    //     by SIPCallbackCommand::destroy, which runs the core's own destructor.
    //
    // The core provides `extern "C" void coreReleaseCommand(SIPCallbackCommand*)`. On Windows that
    // is export number 100 of QuillonCore.dll, __cdecl.
    virtual void onCallbackEvent(SIPCallbackCommand* command) = 0;

protected:
    // Not virtual: that would add to the table, and the core never destroys a handle.
    ~SIPCallbackEvent() = default;
};

#endif  // MORVANT_SIP_CALLBACK_EVENT_H
