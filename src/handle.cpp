/*
 * Passes the core's records to the worker, and gives a record back after delivery or when the
 * worker refuses it.
 */
#include "handle.h"

#include "dispatch.h"

// The core's, bound when the library is loaded.
extern "C" void MORV_CALL coreReleaseCommand(SIPCallbackCommand* command);

SIPCallbackEventEx::SIPCallbackEventEx() {
    // Set before run(), so that the new thread already has its owner.
    worker.setOwner(this);
    worker.run();
}

SIPCallbackEventEx::~SIPCallbackEventEx() {
    worker.shutdown();
}

void SIPCallbackEventEx::onCallbackEvent(SIPCallbackCommand* command) {
    if (!worker.postCommand(command)) coreReleaseCommand(command);
}

void SIPCallbackEventEx::dispatchCommand(SIPCallbackCommand* command) const {
    morvant::deliver(*this, *command);
    coreReleaseCommand(command);
}
