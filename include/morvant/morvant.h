/*
 * Morvant: the SIP events of the kit's core, delivered to plain C callbacks. C99 or C++.
 *
 * Order of calls
 *   1. Create a handle with MORV_createSIPCallbackHandle.
 *   2. Register handlers with the MORV_set...Handler functions, one call at a time.
 *   3. Hand the handle to the core, through the core's own interface. From here on call no setter:
 *      the handler tables carry no lock.
 *   4. Take the handle away from the core, again through the core's own interface.
 *   5. Release it with MORV_releaseSIPCallbackHandle.
 *
 * Loading
 *   Once loaded, Morvant.dll stays until the process ends, and keeps QuillonCore.dll loaded too.
 *   LoadLibrary and FreeLibrary may be called any number of times, but unload neither.
 *
 * Setters
 *   Each stores a handler for one event under a key of your choosing, and the handler receives
 *   that key as its first argument. Setting a key again replaces its handler. Of all the keys set
 *   for an event only the smallest is called, compared as signed numbers; if its handler is null,
 *   or no key was set, the event is dropped. Nothing removes a key. A null handle is ignored.
 *
 * Handlers
 *   They run on the handle's one worker thread, one at a time, in the order in which the core
 *   reported the events. A slow handler delays the events behind it, never the core.
 *   A handler must return normally: it must not throw or longjmp. It must not release its own
 *   handle, because the release waits for the thread that the handler runs on. Nothing guards
 *   against either.
 *   Declare handlers MORV_CALLBACK. Each event has its own handler type, so the compiler rejects a
 *   wrong one. In C, older GCC and Clang only warn unless given -Werror=incompatible-pointer-types.
 *
 * Arguments
 *   Every pointer is valid only until the handler returns; copy what you keep. None is ever null.
 *   - Texts are terminated, and empty where the event carries none. messageText and signalingText
 *     hold at most 4095 bytes, the others 511; a longer text is cut.
 *   - fromDisplayName, toDisplayName, subscribeSubject, messageText and signalingText are
 *     converted from UTF-8 to the ANSI code page, and then cut only between characters. A
 *     character that the code page lacks is replaced. Such a text arrives as its unchanged bytes
 *     instead if it is not well-formed UTF-8, if it holds a four-byte character (most emoji), or
 *     if there is no memory to convert it. All other texts always arrive unchanged.
 *     On Linux the "ANSI code page" is the character set of the process's locale (LC_CTYPE), and
 *     the C locale counts as UTF-8. Call setlocale, if at all, before step 3.
 *   - binaryBody points to 512 bytes, of which the first binaryLength count. A block that the core
 *     reports with a length outside 0 to 512 arrives with the length 0.
 *   - callFlag and ringingFlag range from 0 to 255. What they, the two call texts, the
 *     message-waiting counts and dtmfTone mean is defined by the core.
 *
 * Failures
 *   No function returns an error, and nothing is logged. When creation cannot get memory, a thread
 *   or a semaphore, or a setter cannot get memory, it throws std::bad_alloc and changes nothing.
 *   Only a C++ caller that shares the library's C++ runtime can catch that; for any other, the
 *   process ends, as it may when no memory is left for the throw itself. By default Morvant.dll
 *   has a runtime of its own.
 *   An event that cannot be queued for lack of memory goes back to the core undelivered.
 */

#ifndef MORVANT_MORVANT_H
#define MORVANT_MORVANT_H

#include <stdint.h>

#ifdef _WIN32
#define MORV_CALL __cdecl
#define MORV_CALLBACK __stdcall
#ifdef MORVANT_BUILDING_LIBRARY
#define MORV_API __declspec(dllexport)
#else
#define MORV_API
#endif
#else
#define MORV_CALL
#define MORV_CALLBACK
#define MORV_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The handle ---- */

/* Opaque. Handles share nothing, so any number may exist at once. */
typedef struct SIPCallbackEventEx SIPCallbackEventEx;

/* Creates a handle with no handlers and starts its worker thread. Never returns null. */
MORV_API SIPCallbackEventEx* MORV_CALL MORV_createSIPCallbackHandle(void);

/*
 * Stops the worker thread and frees the handle. A null handle is ignored.
 *
 * Waits for the handler that is running, or up to 100 ms for an idle worker. One more event may be
 * delivered meanwhile, and none after the return: events still queued are discarded. Since it
 * waits for a thread to end, do not call it from DllMain.
 */
MORV_API void MORV_CALL MORV_releaseSIPCallbackHandle(SIPCallbackEventEx* handle);

/* ---- Registration ---- */

/* A registration succeeded. Event kind 1. */
typedef void(MORV_CALLBACK* MORV_RegisterSuccessHandler)(int32_t key, int32_t statusCode,
                                                         const char* statusText);
MORV_API void MORV_CALL MORV_setRegisterSuccessHandler(SIPCallbackEventEx* handle,
                                                       MORV_RegisterSuccessHandler handler,
                                                       int32_t key);

/* A registration failed. Event kind 2. */
typedef void(MORV_CALLBACK* MORV_RegisterFailureHandler)(int32_t key, int32_t statusCode,
                                                         const char* statusText);
MORV_API void MORV_CALL MORV_setRegisterFailureHandler(SIPCallbackEventEx* handle,
                                                       MORV_RegisterFailureHandler handler,
                                                       int32_t key);

/* ---- Calls ---- */

/* A call is coming in. Event kind 3. */
typedef void(MORV_CALLBACK* MORV_InviteIncomingHandler)(
    int32_t key, int32_t sessionId, const char* fromAddress, const char* fromDisplayName,
    const char* toAddress, const char* toDisplayName, const char* callText1, const char* callText2,
    int32_t callFlag);
MORV_API void MORV_CALL MORV_setInviteIncomingHandler(SIPCallbackEventEx* handle,
                                                      MORV_InviteIncomingHandler handler,
                                                      int32_t key);

/* A call is being tried. Event kind 4. */
typedef void(MORV_CALLBACK* MORV_InviteTryingHandler)(int32_t key, int32_t sessionId,
                                                      const char* fromAddress,
                                                      const char* toAddress);
MORV_API void MORV_CALL MORV_setInviteTryingHandler(SIPCallbackEventEx* handle,
                                                    MORV_InviteTryingHandler handler, int32_t key);

/* A call is ringing. Event kind 5. */
typedef void(MORV_CALLBACK* MORV_InviteRingingHandler)(int32_t key, int32_t sessionId,
                                                       int32_t ringingFlag, int32_t callFlag,
                                                       const char* callText1,
                                                       const char* callText2);
MORV_API void MORV_CALL MORV_setInviteRingingHandler(SIPCallbackEventEx* handle,
                                                     MORV_InviteRingingHandler handler,
                                                     int32_t key);

/* A call was answered. Event kind 6. */
typedef void(MORV_CALLBACK* MORV_InviteAnsweredHandler)(int32_t key, int32_t sessionId,
                                                        int32_t callFlag, int32_t statusCode,
                                                        const char* statusText,
                                                        const char* callText1,
                                                        const char* callText2);
MORV_API void MORV_CALL MORV_setInviteAnsweredHandler(SIPCallbackEventEx* handle,
                                                      MORV_InviteAnsweredHandler handler,
                                                      int32_t key);

/* A call failed. Event kind 7. */
typedef void(MORV_CALLBACK* MORV_InviteFailureHandler)(int32_t key, int32_t sessionId,
                                                       int32_t statusCode, const char* statusText);
MORV_API void MORV_CALL MORV_setInviteFailureHandler(SIPCallbackEventEx* handle,
                                                     MORV_InviteFailureHandler handler,
                                                     int32_t key);

/* A call was closed. Event kind 8. */
typedef void(MORV_CALLBACK* MORV_InviteClosedHandler)(int32_t key, int32_t sessionId);
MORV_API void MORV_CALL MORV_setInviteClosedHandler(SIPCallbackEventEx* handle,
                                                    MORV_InviteClosedHandler handler, int32_t key);

/* A call was updated. Event kind 9. */
typedef void(MORV_CALLBACK* MORV_InviteUpdatedHandler)(int32_t key, int32_t sessionId,
                                                       int32_t callFlag, const char* callText1,
                                                       const char* callText2);
MORV_API void MORV_CALL MORV_setInviteUpdatedHandler(SIPCallbackEventEx* handle,
                                                     MORV_InviteUpdatedHandler handler,
                                                     int32_t key);

/* A call was connected, with this side in the server role. Event kind 10. */
typedef void(MORV_CALLBACK* MORV_InviteUASConnectedHandler)(int32_t key, int32_t sessionId,
                                                            int32_t statusCode,
                                                            const char* statusText);
MORV_API void MORV_CALL MORV_setInviteUASConnectedHandler(SIPCallbackEventEx* handle,
                                                          MORV_InviteUASConnectedHandler handler,
                                                          int32_t key);

/* A call was connected, with this side in the client role. Event kind 11. */
typedef void(MORV_CALLBACK* MORV_InviteUACConnectedHandler)(int32_t key, int32_t sessionId,
                                                            int32_t statusCode,
                                                            const char* statusText);
MORV_API void MORV_CALL MORV_setInviteUACConnectedHandler(SIPCallbackEventEx* handle,
                                                          MORV_InviteUACConnectedHandler handler,
                                                          int32_t key);

/* A call is about to be forwarded. Event kind 12. */
typedef void(MORV_CALLBACK* MORV_InviteBeginingForwardHandler)(int32_t key,
                                                               const char* forwardTarget);
MORV_API void MORV_CALL MORV_setInviteBeginingForwardHandler(
    SIPCallbackEventEx* handle, MORV_InviteBeginingForwardHandler handler, int32_t key);

/* The remote side put a call on hold. Event kind 13. */
typedef void(MORV_CALLBACK* MORV_RemoteHoldHandler)(int32_t key, int32_t sessionId);
MORV_API void MORV_CALL MORV_setRemoteHoldHandler(SIPCallbackEventEx* handle,
                                                  MORV_RemoteHoldHandler handler, int32_t key);

/* The remote side resumed a call. Event kind 14. */
typedef void(MORV_CALLBACK* MORV_RemoteUnHoldHandler)(int32_t key, int32_t sessionId);
MORV_API void MORV_CALL MORV_setRemoteUnHoldHandler(SIPCallbackEventEx* handle,
                                                    MORV_RemoteUnHoldHandler handler, int32_t key);

/* ---- Transfers ---- */

/* A transfer is being tried. Event kind 15. */
typedef void(MORV_CALLBACK* MORV_TransferTryingHandler)(int32_t key, int32_t sessionId,
                                                        const char* transferTarget);
MORV_API void MORV_CALL MORV_setTransferTryingHandler(SIPCallbackEventEx* handle,
                                                      MORV_TransferTryingHandler handler,
                                                      int32_t key);

/* A transfer is ringing. Event kind 16. */
typedef void(MORV_CALLBACK* MORV_TransferRingingHandler)(int32_t key, int32_t sessionId,
                                                         int32_t callFlag);
MORV_API void MORV_CALL MORV_setTransferRingingHandler(SIPCallbackEventEx* handle,
                                                       MORV_TransferRingingHandler handler,
                                                       int32_t key);

/* A passive transfer succeeded. Event kind 17. */
typedef void(MORV_CALLBACK* MORV_PASVTransferSuccessHandler)(int32_t key, int32_t sessionId,
                                                             int32_t callFlag);
MORV_API void MORV_CALL MORV_setPASVTransferSuccessHandler(SIPCallbackEventEx* handle,
                                                           MORV_PASVTransferSuccessHandler handler,
                                                           int32_t key);

/* A passive transfer failed. Event kind 19. */
typedef void(MORV_CALLBACK* MORV_PASVTransferFailureHandler)(int32_t key, int32_t sessionId,
                                                             int32_t statusCode,
                                                             const char* statusText);
MORV_API void MORV_CALL MORV_setPASVTransferFailureHandler(SIPCallbackEventEx* handle,
                                                           MORV_PASVTransferFailureHandler handler,
                                                           int32_t key);

/* An active transfer succeeded. Event kind 18. */
typedef void(MORV_CALLBACK* MORV_ACTVTransferSuccessHandler)(int32_t key, int32_t sessionId);
MORV_API void MORV_CALL MORV_setACTVTransferSuccessHandler(SIPCallbackEventEx* handle,
                                                           MORV_ACTVTransferSuccessHandler handler,
                                                           int32_t key);

/* An active transfer failed. Event kind 20. */
typedef void(MORV_CALLBACK* MORV_ACTVTransferFailureHandler)(int32_t key, int32_t sessionId,
                                                             int32_t statusCode,
                                                             const char* statusText);
MORV_API void MORV_CALL MORV_setACTVTransferFailureHandler(SIPCallbackEventEx* handle,
                                                           MORV_ACTVTransferFailureHandler handler,
                                                           int32_t key);

/* ---- Pager messages ---- */

/* A pager message arrived as text. Event kind 21. */
typedef void(MORV_CALLBACK* MORV_RecvPagerMessageHandler)(int32_t key, const char* fromAddress,
                                                          const char* fromDisplayName,
                                                          const char* messageText);
MORV_API void MORV_CALL MORV_setRecvPagerMessageHandler(SIPCallbackEventEx* handle,
                                                        MORV_RecvPagerMessageHandler handler,
                                                        int32_t key);

/* A pager message arrived as bytes. Event kind 22. */
typedef void(MORV_CALLBACK* MORV_RecvBinaryPagerMessageHandler)(int32_t key,
                                                                const char* fromAddress,
                                                                const char* fromDisplayName,
                                                                const uint8_t* binaryBody,
                                                                int32_t binaryLength);
MORV_API void MORV_CALL MORV_setRecvBinaryPagerMessageHandler(
    SIPCallbackEventEx* handle, MORV_RecvBinaryPagerMessageHandler handler, int32_t key);

/* A pager message was sent. Event kind 24. */
typedef void(MORV_CALLBACK* MORV_SendPagerMessageSuccessHandler)(int32_t key,
                                                                 const char* fromAddress,
                                                                 const char* fromDisplayName,
                                                                 const char* toAddress,
                                                                 const char* toDisplayName);
MORV_API void MORV_CALL MORV_setSendPagerMessageSuccessHandler(
    SIPCallbackEventEx* handle, MORV_SendPagerMessageSuccessHandler handler, int32_t key);

/* A pager message could not be sent. Event kind 23. */
typedef void(MORV_CALLBACK* MORV_SendPagerMessageFailureHandler)(
    int32_t key, const char* fromAddress, const char* fromDisplayName, const char* toAddress,
    const char* toDisplayName, int32_t statusCode, const char* statusText);
MORV_API void MORV_CALL MORV_setSendPagerMessageFailureHandler(
    SIPCallbackEventEx* handle, MORV_SendPagerMessageFailureHandler handler, int32_t key);

/* ---- Signalling and notices ---- */

/* Signalling arrived within a session. Event kind 25. */
typedef void(MORV_CALLBACK* MORV_ArrivedSignalingHandler)(int32_t key, int32_t sessionId,
                                                          const char* signalingText);
MORV_API void MORV_CALL MORV_setArrivedSignalingHandler(SIPCallbackEventEx* handle,
                                                        MORV_ArrivedSignalingHandler handler,
                                                        int32_t key);

/* Voice messages are waiting. Event kind 26. */
typedef void(MORV_CALLBACK* MORV_WaitingVoiceMessageHandler)(
    int32_t key, const char* messageAccount, int32_t voiceCount1, int32_t voiceCount2,
    int32_t voiceCount3, int32_t voiceCount4);
MORV_API void MORV_CALL MORV_setWaitingVoiceMessageHandler(SIPCallbackEventEx* handle,
                                                           MORV_WaitingVoiceMessageHandler handler,
                                                           int32_t key);

/* Fax messages are waiting. Event kind 27. */
typedef void(MORV_CALLBACK* MORV_WaitingFaxMessageHandler)(int32_t key, const char* messageAccount,
                                                           int32_t faxCount1, int32_t faxCount2,
                                                           int32_t faxCount3, int32_t faxCount4);
MORV_API void MORV_CALL MORV_setWaitingFaxMessageHandler(SIPCallbackEventEx* handle,
                                                         MORV_WaitingFaxMessageHandler handler,
                                                         int32_t key);

/* A DTMF tone arrived within a session. Event kind 28. */
typedef void(MORV_CALLBACK* MORV_RecvDtmfToneHandler)(int32_t key, int32_t sessionId,
                                                      int32_t dtmfTone);
MORV_API void MORV_CALL MORV_setRecvDtmfToneHandler(SIPCallbackEventEx* handle,
                                                    MORV_RecvDtmfToneHandler handler, int32_t key);

/* ---- Presence ---- */

/* A peer asks to subscribe to this side's presence. Event kind 29. */
typedef void(MORV_CALLBACK* MORV_PresenceRecvSubscribeHandler)(int32_t key, int32_t subscribeId,
                                                               const char* fromAddress,
                                                               const char* fromDisplayName,
                                                               const char* subscribeSubject);
MORV_API void MORV_CALL MORV_setPresenceRecvSubscribeHandler(
    SIPCallbackEventEx* handle, MORV_PresenceRecvSubscribeHandler handler, int32_t key);

/* A peer came online. Event kind 30. */
typedef void(MORV_CALLBACK* MORV_PresenceOnlineHandler)(int32_t key, const char* fromAddress,
                                                        const char* fromDisplayName,
                                                        const char* statusText);
MORV_API void MORV_CALL MORV_setPresenceOnlineHandler(SIPCallbackEventEx* handle,
                                                      MORV_PresenceOnlineHandler handler,
                                                      int32_t key);

/* A peer went offline. Event kind 31. */
typedef void(MORV_CALLBACK* MORV_PresenceOfflineHandler)(int32_t key, const char* fromAddress,
                                                         const char* fromDisplayName);
MORV_API void MORV_CALL MORV_setPresenceOfflineHandler(SIPCallbackEventEx* handle,
                                                       MORV_PresenceOfflineHandler handler,
                                                       int32_t key);

/* ---- Requests ---- */

/* An OPTIONS request arrived. Event kind 32. */
typedef void(MORV_CALLBACK* MORV_RecvOptionsHandler)(int32_t key, const char* messageText);
MORV_API void MORV_CALL MORV_setRecvOptionsHandler(SIPCallbackEventEx* handle,
                                                   MORV_RecvOptionsHandler handler, int32_t key);

/* An INFO request arrived. Event kind 33. */
typedef void(MORV_CALLBACK* MORV_RecvInfoHandler)(int32_t key, int32_t sessionId,
                                                  const char* messageText);
MORV_API void MORV_CALL MORV_setRecvInfoHandler(SIPCallbackEventEx* handle,
                                                MORV_RecvInfoHandler handler, int32_t key);

/* A message request arrived as text. Event kind 34. */
typedef void(MORV_CALLBACK* MORV_RecvMessageHandler)(int32_t key, int32_t sessionId,
                                                     const char* messageText);
MORV_API void MORV_CALL MORV_setRecvMessageHandler(SIPCallbackEventEx* handle,
                                                   MORV_RecvMessageHandler handler, int32_t key);

/* A message request arrived as bytes. Event kind 35. */
typedef void(MORV_CALLBACK* MORV_RecvBinaryMessageHandler)(int32_t key, int32_t sessionId,
                                                           const char* messageText,
                                                           const uint8_t* binaryBody,
                                                           int32_t binaryLength);
MORV_API void MORV_CALL MORV_setRecvBinaryMessageHandler(SIPCallbackEventEx* handle,
                                                         MORV_RecvBinaryMessageHandler handler,
                                                         int32_t key);

#ifdef __cplusplus
}
#endif

#endif /* MORVANT_MORVANT_H */
