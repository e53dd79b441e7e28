#pragma once

class SIPCallbackCommand;
struct SIPCallbackEventEx;

namespace morvant {

// Calls the handler that the handle holds for the record's kind of event, with that kind's
// arguments. Does nothing for an unknown kind or where there is no handler to call.
void deliver(const SIPCallbackEventEx& handle, const SIPCallbackCommand& record);

}  // namespace morvant
