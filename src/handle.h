#pragma once

#include <cstdint>
#include <map>

#include "morvant/SIPCallbackEvent.h"
#include "morvant/morvant.h"
#include "worker.h"

namespace morvant {

// The handlers of one event by key. Only the first entry is ever called.
template <typename Handler>
using HandlerTable = std::map<int32_t, Handler>;

}  // namespace morvant

// The callback handle. The interface must stay its first and only base, because the application
// passes the same pointer to the exported functions and to the core.
struct SIPCallbackEventEx final : SIPCallbackEvent {
    // Starts the worker. Throws std::bad_alloc or std::system_error when it cannot.
    SIPCallbackEventEx();

    // Called by the core, on any of its threads.
    void onCallbackEvent(SIPCallbackCommand* command) override;

    // Declared after onCallbackEvent, to stand behind it in the table of virtual operations.
    virtual ~SIPCallbackEventEx();

    // Called by the worker: delivers the record to at most one handler, then hands it back.
    void dispatchCommand(SIPCallbackCommand* command) const;

    // No lock: these are written before the core has the handle, and only read afterwards.
    morvant::HandlerTable<MORV_RegisterSuccessHandler> RegisterSuccess;
    morvant::HandlerTable<MORV_RegisterFailureHandler> RegisterFailure;
    morvant::HandlerTable<MORV_InviteIncomingHandler> InviteIncoming;
    morvant::HandlerTable<MORV_InviteTryingHandler> InviteTrying;
    morvant::HandlerTable<MORV_InviteRingingHandler> InviteRinging;
    morvant::HandlerTable<MORV_InviteAnsweredHandler> InviteAnswered;
    morvant::HandlerTable<MORV_InviteFailureHandler> InviteFailure;
    morvant::HandlerTable<MORV_InviteClosedHandler> InviteClosed;
    morvant::HandlerTable<MORV_InviteUpdatedHandler> InviteUpdated;
    morvant::HandlerTable<MORV_InviteUASConnectedHandler> InviteUASConnected;
    morvant::HandlerTable<MORV_InviteUACConnectedHandler> InviteUACConnected;
    morvant::HandlerTable<MORV_InviteBeginingForwardHandler> InviteBeginingForward;
    morvant::HandlerTable<MORV_RemoteHoldHandler> RemoteHold;
    morvant::HandlerTable<MORV_RemoteUnHoldHandler> RemoteUnHold;
    morvant::HandlerTable<MORV_TransferTryingHandler> TransferTrying;
    morvant::HandlerTable<MORV_TransferRingingHandler> TransferRinging;
    morvant::HandlerTable<MORV_PASVTransferSuccessHandler> PASVTransferSuccess;
    morvant::HandlerTable<MORV_PASVTransferFailureHandler> PASVTransferFailure;
    morvant::HandlerTable<MORV_ACTVTransferSuccessHandler> ACTVTransferSuccess;
    morvant::HandlerTable<MORV_ACTVTransferFailureHandler> ACTVTransferFailure;
    morvant::HandlerTable<MORV_RecvPagerMessageHandler> RecvPagerMessage;
    morvant::HandlerTable<MORV_RecvBinaryPagerMessageHandler> RecvBinaryPagerMessage;
    morvant::HandlerTable<MORV_SendPagerMessageSuccessHandler> SendPagerMessageSuccess;
    morvant::HandlerTable<MORV_SendPagerMessageFailureHandler> SendPagerMessageFailure;
    morvant::HandlerTable<MORV_ArrivedSignalingHandler> ArrivedSignaling;
    morvant::HandlerTable<MORV_WaitingVoiceMessageHandler> WaitingVoiceMessage;
    morvant::HandlerTable<MORV_WaitingFaxMessageHandler> WaitingFaxMessage;
    morvant::HandlerTable<MORV_RecvDtmfToneHandler> RecvDtmfTone;
    morvant::HandlerTable<MORV_PresenceRecvSubscribeHandler> PresenceRecvSubscribe;
    morvant::HandlerTable<MORV_PresenceOnlineHandler> PresenceOnline;
    morvant::HandlerTable<MORV_PresenceOfflineHandler> PresenceOffline;
    morvant::HandlerTable<MORV_RecvOptionsHandler> RecvOptions;
    morvant::HandlerTable<MORV_RecvInfoHandler> RecvInfo;
    morvant::HandlerTable<MORV_RecvMessageHandler> RecvMessage;
    morvant::HandlerTable<MORV_RecvBinaryMessageHandler> RecvBinaryMessage;

private:
    // Last, so that its thread has ended before the tables are destroyed.
    morvant::CallbackThread worker;
};
