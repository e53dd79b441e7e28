// The exported functions. morvant.h documents them.

#include <new>
#include <system_error>

#include "handle.h"
#include "morvant/morvant.h"

namespace {

// All the setters below end here. Handler is deduced from both the table and the function, so a
// setter that pairs a function with a table of another type does not compile. The table is named
// by a member pointer, which lets the null check on the handle come before any access to it.
template <typename Handler>
void setHandler(SIPCallbackEventEx* handle,
                morvant::HandlerTable<Handler> SIPCallbackEventEx::*table, Handler handler,
                int32_t key) {
    // Setting a key again replaces its handler. Passing null stores a null entry rather than
    // removing the key, and if that key is the smallest, call() stops at it: after a function
    // under 3 and null under 1, the event reaches nobody.
    if (handle) (handle->*table).insert_or_assign(key, handler);
}

}  // namespace

SIPCallbackEventEx* MORV_CALL MORV_createSIPCallbackHandle() {
    try {
        // If the constructor throws, the language frees the memory, so nothing is left to clean up
        // here. A std::bad_alloc passes through unchanged.
        return new SIPCallbackEventEx;
    } catch (const std::system_error&) {
        // No thread or no semaphore. Callers know of only one way for creation to fail.
        throw std::bad_alloc();
    }
}

// Null is allowed, as delete ignores it. Otherwise the destructor shuts the worker down before the
// tables go.
void MORV_CALL MORV_releaseSIPCallbackHandle(SIPCallbackEventEx* handle) {
    delete handle;
}

// For event kind 1 in deliver(). The handler gets its key, the status code and the status text,
// which it must copy if it needs it after returning.
void MORV_CALL MORV_setRegisterSuccessHandler(SIPCallbackEventEx* handle,
                                              MORV_RegisterSuccessHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::RegisterSuccess, handler, key);
}

// Kind 2, with the same arguments as kind 1. Different keys let one function tell the two apart.
void MORV_CALL MORV_setRegisterFailureHandler(SIPCallbackEventEx* handle,
                                              MORV_RegisterFailureHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::RegisterFailure, handler, key);
}

// Kind 3. After the key and session id come the from address and name, the to address and name,
// two call texts and the call flag.
void MORV_CALL MORV_setInviteIncomingHandler(SIPCallbackEventEx* handle,
                                             MORV_InviteIncomingHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::InviteIncoming, handler, key);
}

// Kind 4 passes the session id and both addresses, but no display names.
void MORV_CALL MORV_setInviteTryingHandler(SIPCallbackEventEx* handle,
                                           MORV_InviteTryingHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::InviteTrying, handler, key);
}

// Kind 5. The ringing flag comes before the call flag, then the two call texts.
void MORV_CALL MORV_setInviteRingingHandler(SIPCallbackEventEx* handle,
                                            MORV_InviteRingingHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::InviteRinging, handler, key);
}

// Kind 6. The call flag comes ahead of the status code and text, and the two call texts are last.
void MORV_CALL MORV_setInviteAnsweredHandler(SIPCallbackEventEx* handle,
                                             MORV_InviteAnsweredHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::InviteAnswered, handler, key);
}

// Kind 7 passes the session id, status code and status text.
void MORV_CALL MORV_setInviteFailureHandler(SIPCallbackEventEx* handle,
                                            MORV_InviteFailureHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::InviteFailure, handler, key);
}

// Kind 8 passes only the session id after the key.
void MORV_CALL MORV_setInviteClosedHandler(SIPCallbackEventEx* handle,
                                           MORV_InviteClosedHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::InviteClosed, handler, key);
}

// Kind 9 passes the session id, call flag and two call texts.
void MORV_CALL MORV_setInviteUpdatedHandler(SIPCallbackEventEx* handle,
                                            MORV_InviteUpdatedHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::InviteUpdated, handler, key);
}

// Kind 10 passes the same arguments as kind 7.
void MORV_CALL MORV_setInviteUASConnectedHandler(SIPCallbackEventEx* handle,
                                                 MORV_InviteUASConnectedHandler handler,
                                                 int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::InviteUASConnected, handler, key);
}

// Kind 11 matches kind 10 in its arguments, so the compiler may not notice if their tables are
// swapped.
void MORV_CALL MORV_setInviteUACConnectedHandler(SIPCallbackEventEx* handle,
                                                 MORV_InviteUACConnectedHandler handler,
                                                 int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::InviteUACConnected, handler, key);
}

// Kind 12 passes the forward target alone, so the handler cannot learn a session id from its
// arguments.
void MORV_CALL MORV_setInviteBeginingForwardHandler(SIPCallbackEventEx* handle,
                                                    MORV_InviteBeginingForwardHandler handler,
                                                    int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::InviteBeginingForward, handler, key);
}

// Kind 13 passes the session id.
void MORV_CALL MORV_setRemoteHoldHandler(SIPCallbackEventEx* handle, MORV_RemoteHoldHandler handler,
                                         int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::RemoteHold, handler, key);
}

// Kind 14, with the same arguments as kind 13.
void MORV_CALL MORV_setRemoteUnHoldHandler(SIPCallbackEventEx* handle,
                                           MORV_RemoteUnHoldHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::RemoteUnHold, handler, key);
}

// Kind 15 passes the session id and the transfer target.
void MORV_CALL MORV_setTransferTryingHandler(SIPCallbackEventEx* handle,
                                             MORV_TransferTryingHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::TransferTrying, handler, key);
}

// Kind 16 passes the session id and call flag.
void MORV_CALL MORV_setTransferRingingHandler(SIPCallbackEventEx* handle,
                                              MORV_TransferRingingHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::TransferRinging, handler, key);
}

// Kind 17, with the same arguments as kind 16.
void MORV_CALL MORV_setPASVTransferSuccessHandler(SIPCallbackEventEx* handle,
                                                  MORV_PASVTransferSuccessHandler handler,
                                                  int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::PASVTransferSuccess, handler, key);
}

// Kind 19, not 18, because the setters follow the order of the tables. It passes the session id,
// status code and status text.
void MORV_CALL MORV_setPASVTransferFailureHandler(SIPCallbackEventEx* handle,
                                                  MORV_PASVTransferFailureHandler handler,
                                                  int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::PASVTransferFailure, handler, key);
}

// Kind 18 passes the session id alone, without the call flag that kind 17 has.
void MORV_CALL MORV_setACTVTransferSuccessHandler(SIPCallbackEventEx* handle,
                                                  MORV_ACTVTransferSuccessHandler handler,
                                                  int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::ACTVTransferSuccess, handler, key);
}

// Kind 20, with the same arguments as kind 19.
void MORV_CALL MORV_setACTVTransferFailureHandler(SIPCallbackEventEx* handle,
                                                  MORV_ACTVTransferFailureHandler handler,
                                                  int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::ACTVTransferFailure, handler, key);
}

// Kind 21 passes the from address and name, then the message text from a buffer of kLongTextSize.
void MORV_CALL MORV_setRecvPagerMessageHandler(SIPCallbackEventEx* handle,
                                               MORV_RecvPagerMessageHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::RecvPagerMessage, handler, key);
}

// Kind 22 passes the from address and name, then the body as a pointer and a length. The length is
// 0 when the body could not be read.
void MORV_CALL MORV_setRecvBinaryPagerMessageHandler(SIPCallbackEventEx* handle,
                                                     MORV_RecvBinaryPagerMessageHandler handler,
                                                     int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::RecvBinaryPagerMessage, handler, key);
}

// Kind 24, although its table stands before that of kind 23. It passes the address and name of
// both sides.
void MORV_CALL MORV_setSendPagerMessageSuccessHandler(SIPCallbackEventEx* handle,
                                                      MORV_SendPagerMessageSuccessHandler handler,
                                                      int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::SendPagerMessageSuccess, handler, key);
}

// Kind 23 passes what kind 24 does, followed by the status code and text.
void MORV_CALL MORV_setSendPagerMessageFailureHandler(SIPCallbackEventEx* handle,
                                                      MORV_SendPagerMessageFailureHandler handler,
                                                      int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::SendPagerMessageFailure, handler, key);
}

// Kind 25 passes the session id and the signaling text, which has a long buffer too.
void MORV_CALL MORV_setArrivedSignalingHandler(SIPCallbackEventEx* handle,
                                               MORV_ArrivedSignalingHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::ArrivedSignaling, handler, key);
}

// Kind 26 passes the message account and voice counts 1 to 4, in that order.
void MORV_CALL MORV_setWaitingVoiceMessageHandler(SIPCallbackEventEx* handle,
                                                  MORV_WaitingVoiceMessageHandler handler,
                                                  int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::WaitingVoiceMessage, handler, key);
}

// Kind 27 is laid out like kind 26, with the fax counts instead.
void MORV_CALL MORV_setWaitingFaxMessageHandler(SIPCallbackEventEx* handle,
                                                MORV_WaitingFaxMessageHandler handler,
                                                int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::WaitingFaxMessage, handler, key);
}

// Kind 28 passes the session id and the tone, as an integer.
void MORV_CALL MORV_setRecvDtmfToneHandler(SIPCallbackEventEx* handle,
                                           MORV_RecvDtmfToneHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::RecvDtmfTone, handler, key);
}

// Kind 29 starts with a subscribe id, not a session id, then the from address, name and subject.
void MORV_CALL MORV_setPresenceRecvSubscribeHandler(SIPCallbackEventEx* handle,
                                                    MORV_PresenceRecvSubscribeHandler handler,
                                                    int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::PresenceRecvSubscribe, handler, key);
}

// Kind 30 passes the from address and name, and the status text.
void MORV_CALL MORV_setPresenceOnlineHandler(SIPCallbackEventEx* handle,
                                             MORV_PresenceOnlineHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::PresenceOnline, handler, key);
}

// Kind 31 is like kind 30 but has no status text.
void MORV_CALL MORV_setPresenceOfflineHandler(SIPCallbackEventEx* handle,
                                              MORV_PresenceOfflineHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::PresenceOffline, handler, key);
}

// Kind 32 passes the message text alone, with no session id.
void MORV_CALL MORV_setRecvOptionsHandler(SIPCallbackEventEx* handle,
                                          MORV_RecvOptionsHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::RecvOptions, handler, key);
}

// Kind 33 passes the session id and message text.
void MORV_CALL MORV_setRecvInfoHandler(SIPCallbackEventEx* handle, MORV_RecvInfoHandler handler,
                                       int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::RecvInfo, handler, key);
}

// Kind 34, with the same arguments as kind 33.
void MORV_CALL MORV_setRecvMessageHandler(SIPCallbackEventEx* handle,
                                          MORV_RecvMessageHandler handler, int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::RecvMessage, handler, key);
}

// Kind 35 passes the session id, the message text, and then the binary body as a pointer and a
// length.
void MORV_CALL MORV_setRecvBinaryMessageHandler(SIPCallbackEventEx* handle,
                                                MORV_RecvBinaryMessageHandler handler,
                                                int32_t key) {
    setHandler(handle, &SIPCallbackEventEx::RecvBinaryMessage, handler, key);
}
