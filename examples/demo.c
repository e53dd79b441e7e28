/* Prints the events that the stand-in core plays: a registration, a call and a message. */

#include <inttypes.h>
#include <locale.h>
#include <morvant/morvant.h>
#include <stdio.h>

#include "core.h"

static void MORV_CALLBACK onRegistered(int32_t line, int32_t statusCode, const char* statusText) {
    printf("line %" PRId32 ": registered, %" PRId32 " %s\n", line, statusCode, statusText);
}

static void MORV_CALLBACK onCall(int32_t line, int32_t sessionId, const char* fromAddress,
                                 const char* fromName, const char* toAddress, const char* toName,
                                 const char* callText1, const char* callText2, int32_t callFlag) {
    (void)callText1;
    (void)callText2;
    (void)callFlag;
    printf("line %" PRId32 ": call %" PRId32 " from %s <%s> to %s <%s>\n", line, sessionId,
           fromName, fromAddress, toName, toAddress);
}

static void MORV_CALLBACK onMessage(int32_t line, const char* fromAddress, const char* fromName,
                                    const char* text) {
    printf("line %" PRId32 ": message from %s <%s>: %s\n", line, fromName, fromAddress, text);
}

int main(void) {
    const int32_t line = 1; /* the key: any number, passed back to each handler */

    setlocale(LC_CTYPE, ""); /* on Linux, texts then arrive in the user's character set */

    SIPCallbackEventEx* handle = MORV_createSIPCallbackHandle();
    MORV_setRegisterSuccessHandler(handle, onRegistered, line);
    MORV_setInviteIncomingHandler(handle, onCall, line);
    MORV_setRecvPagerMessageHandler(handle, onMessage, line);

    /* With the real core: hand it the handle, run, and take the handle away again. */
    corePlay(handle);

    MORV_releaseSIPCallbackHandle(handle);
    return 0;
}
