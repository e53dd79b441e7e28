/*
 * Stands in for the kit's core in the tests and the example. It makes records, reports them to a
 * handle and frees those that come back. It is not a SIP stack, and it is never installed.
 */

#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Reports a registration, a call and a message, and returns when all three have come back. */
void corePlay(void* handle);

#ifdef __cplusplus
}

#include "morvant/SIPCallbackCommand.h"

// Sees how records end, on the thread where they do.
class CoreWatcher {
public:
    // After coreReleaseCommand has been called, with a record or null, and before the record is
    // freed.
    virtual void handedBack(const SIPCallbackCommand*) {}
    // After the record's destructor, whoever ran it, and before its memory is gone.
    virtual void freeingCommand(const void*) {}
    virtual void freeingText(const void*) {}

protected:
    ~CoreWatcher() = default;
};

extern "C" {

SIPCallbackCommand* coreCreateCommand(int32_t eventKind);

// A copy of `text` for a record to own, as its messageText or signalingText.
char* coreCreateText(const char* text);

// Takes the handle as an untyped pointer, as a core does that knows only SIPCallbackEvent.
void coreReport(void* handle, SIPCallbackCommand* command);

void coreReleaseCommand(SIPCallbackCommand* command);

// Sets the one watcher, or none. Call it only while no record is on its way.
void coreWatch(CoreWatcher* watcher);
}
#endif
