// Part of the foreign core: the shared headers, layout assertions included, as a compiler with
// Microsoft's conventions sees them.

#include "morvant/SIPCallbackCommand.h"
#include "morvant/SIPCallbackEvent.h"
#include "morvant/morvant.h"

extern "C" __declspec(dllexport) void foreignDestroy(SIPCallbackCommand* command) {
    command->destroy();
}

extern "C" __declspec(dllexport) void foreignDestruct(SIPCallbackCommand* command) {
    command->~SIPCallbackCommand();
}
