/* An application with Microsoft's conventions and no C library, which starts at start(). */

#include <morvant/morvant.h>

#include "core.h"

static int32_t sum;

static void MORV_CALLBACK onRegistered(int32_t key, int32_t statusCode, const char* statusText) {
    if (statusText[0] == 'O') sum = key + statusCode;
}

/* The result is the exit status: 207 if the core's "200 OK" arrived under the key 7. */
int32_t start(void) {
    SIPCallbackEventEx* const handle = MORV_createSIPCallbackHandle();
    MORV_setRegisterSuccessHandler(handle, onRegistered, 7);
    corePlay(handle);
    MORV_releaseSIPCallbackHandle(handle);
    return sum;
}
