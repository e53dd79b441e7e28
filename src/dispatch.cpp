/*
 * Turns a record into a call of one registered handler. deliver() picks a table and a list of
 * argument types by the record's event kind. call() then takes the table's first entry, builds a
 * small reader object for each listed type and joins what they hold, after the key, into one
 * argument list. The readers copy the fields out of the record, so text and binary arguments point
 * into buffers on the calling thread's stack, which are gone once the handler has returned. If the
 * table is empty or its first handler is null, nothing but the event kind is read.
 */
#include "dispatch.h"

#include <cstdint>
#include <tuple>

#include "handle.h"
#include "morvant/SIPCallbackCommand.h"

namespace morvant {
namespace {

using Record = SIPCallbackCommand;

// The three forms of argument. Each reads its field when it is built and owns the buffer, if any;
// values() is what the handler receives.

template <auto reader>
class Integer {
public:
    // The getter is a template argument, so each alias below is tied to one getter at compile time
    // and the object holds only the value read.
    explicit Integer(const Record& record) : value((record.*reader)()) {}
    std::tuple<int32_t> values() const { return {value}; }

private:
    int32_t value;
};

// The size is both the length of the buffer and the limit given to the reader, so the two cannot
// drift apart. MessageText and SignalingText pass kLongTextSize instead of the default.
template <auto reader, int32_t size = Record::kTextSize>
class Text {
public:
    // A refused read leaves the buffer zeroed, which is the empty text.
    explicit Text(const Record& record) { (record.*reader)(buffer, size); }
    // Points into this object, so the pointer is good only while the reader lives.
    std::tuple<const char*> values() const { return {buffer}; }

private:
    char buffer[size] = {};
};

// One reader that supplies two handler arguments, because the length belongs to the same read as
// the bytes.
class BinaryBodyAndLength {
public:
    explicit BinaryBodyAndLength(const Record& record) {
        // A refused read leaves the capacity in `length`, which would pass for 512 zero bytes.
        if (!record.copyBinaryBody(buffer, &length)) length = 0;
    }
    std::tuple<const uint8_t*, int32_t> values() const { return {buffer, length}; }

private:
    uint8_t buffer[Record::kBinarySize] = {};
    // Starts as the capacity, because copyBinaryBody() is given its address along with the buffer.
    int32_t length = Record::kBinarySize;
};

using SessionId = Integer<&Record::getSessionId>;
using StatusCode = Integer<&Record::getStatusCode>;
using CallFlag = Integer<&Record::getCallFlag>;
using RingingFlag = Integer<&Record::getRingingFlag>;
using VoiceCount1 = Integer<&Record::getVoiceCount1>;
using VoiceCount2 = Integer<&Record::getVoiceCount2>;
using VoiceCount3 = Integer<&Record::getVoiceCount3>;
using VoiceCount4 = Integer<&Record::getVoiceCount4>;
using FaxCount1 = Integer<&Record::getFaxCount1>;
using FaxCount2 = Integer<&Record::getFaxCount2>;
using FaxCount3 = Integer<&Record::getFaxCount3>;
using FaxCount4 = Integer<&Record::getFaxCount4>;
using DtmfTone = Integer<&Record::getDtmfTone>;
using SubscribeId = Integer<&Record::getSubscribeId>;

using FromAddress = Text<&Record::copyFromAddress>;
using FromDisplayName = Text<&Record::copyFromDisplayName>;
using ToAddress = Text<&Record::copyToAddress>;
using ToDisplayName = Text<&Record::copyToDisplayName>;
using StatusText = Text<&Record::copyStatusText>;
using CallText1 = Text<&Record::copyCallText1>;
using CallText2 = Text<&Record::copyCallText2>;
using ForwardTarget = Text<&Record::copyForwardTarget>;
using TransferTarget = Text<&Record::copyTransferTarget>;
using MessageAccount = Text<&Record::copyMessageAccount>;
using SubscribeSubject = Text<&Record::copySubscribeSubject>;
using MessageText = Text<&Record::copyMessageText, Record::kLongTextSize>;
using SignalingText = Text<&Record::copySignalingText, Record::kLongTextSize>;

// Calls the table's first handler, if there is one, with its key and the given arguments. A list
// of arguments that does not match the handler's type does not compile.
template <typename... Arguments, typename Handler>
void call(const HandlerTable<Handler>& table, const Record& record) {
    // The begin() of an empty map must not be dereferenced.
    if (table.empty()) return;
    // The map is sorted by key, so this is the smallest one. With handlers under 7 and 3, the one
    // under 3 is called, whichever was set first.
    const auto [key, handler] = *table.begin();
    // A null handler under the smallest key silences the event, even when a larger key holds a
    // real one.
    if (!handler) return;

    // One statement, so that the temporaries that own the buffers outlive the call.
    std::apply(handler, std::tuple_cat(std::make_tuple(key), Arguments(record).values()...));
}

}  // namespace

void deliver(const SIPCallbackEventEx& handle, const SIPCallbackCommand& record) {
    // The numbers are the core's. At 18 and 19, and at 23 and 24, they depart from the order of
    // the handle's tables.
    switch (record.getEventKind()) {
    case 1: return call<StatusCode, StatusText>(handle.RegisterSuccess, record);
    case 2: return call<StatusCode, StatusText>(handle.RegisterFailure, record);
    case 3:
        // Six of these eight are text buffers of kTextSize, all on the stack at once while the
        // handler runs.
        return call<SessionId, FromAddress, FromDisplayName, ToAddress, ToDisplayName, CallText1,
                    CallText2, CallFlag>(handle.InviteIncoming, record);
    case 4: return call<SessionId, FromAddress, ToAddress>(handle.InviteTrying, record);
    case 5:
        // The two flags are both plain integers, so the compiler would not notice if they changed
        // places.
        return call<SessionId, RingingFlag, CallFlag, CallText1, CallText2>(handle.InviteRinging,
                                                                            record);
    case 6:
        // Here the call flag comes before the status code, so three integers follow the key.
        return call<SessionId, CallFlag, StatusCode, StatusText, CallText1, CallText2>(
            handle.InviteAnswered, record);
    case 7: return call<SessionId, StatusCode, StatusText>(handle.InviteFailure, record);
    case 8: return call<SessionId>(handle.InviteClosed, record);
    case 9: return call<SessionId, CallFlag, CallText1, CallText2>(handle.InviteUpdated, record);
    case 10: return call<SessionId, StatusCode, StatusText>(handle.InviteUASConnected, record);
    case 11: return call<SessionId, StatusCode, StatusText>(handle.InviteUACConnected, record);
    // No session id is passed for this kind, only the text.
    case 12: return call<ForwardTarget>(handle.InviteBeginingForward, record);
    case 13: return call<SessionId>(handle.RemoteHold, record);
    case 14: return call<SessionId>(handle.RemoteUnHold, record);
    case 15: return call<SessionId, TransferTarget>(handle.TransferTrying, record);
    case 16: return call<SessionId, CallFlag>(handle.TransferRinging, record);
    case 17: return call<SessionId, CallFlag>(handle.PASVTransferSuccess, record);
    case 18: return call<SessionId>(handle.ACTVTransferSuccess, record);
    case 19: return call<SessionId, StatusCode, StatusText>(handle.PASVTransferFailure, record);
    case 20: return call<SessionId, StatusCode, StatusText>(handle.ACTVTransferFailure, record);
    case 21:
        return call<FromAddress, FromDisplayName, MessageText>(handle.RecvPagerMessage, record);
    case 22:
        // The last type expands to a pointer and a length, so the handler takes five arguments,
        // counting the key.
        return call<FromAddress, FromDisplayName, BinaryBodyAndLength>(
            handle.RecvBinaryPagerMessage, record);
    case 23:
        return call<FromAddress, FromDisplayName, ToAddress, ToDisplayName, StatusCode, StatusText>(
            handle.SendPagerMessageFailure, record);
    case 24:
        return call<FromAddress, FromDisplayName, ToAddress, ToDisplayName>(
            handle.SendPagerMessageSuccess, record);
    case 25: return call<SessionId, SignalingText>(handle.ArrivedSignaling, record);
    case 26:
        return call<MessageAccount, VoiceCount1, VoiceCount2, VoiceCount3, VoiceCount4>(
            handle.WaitingVoiceMessage, record);
    case 27:
        return call<MessageAccount, FaxCount1, FaxCount2, FaxCount3, FaxCount4>(
            handle.WaitingFaxMessage, record);
    case 28: return call<SessionId, DtmfTone>(handle.RecvDtmfTone, record);
    case 29:
        // The subscribe id takes the place that the session id has in other kinds.
        return call<SubscribeId, FromAddress, FromDisplayName, SubscribeSubject>(
            handle.PresenceRecvSubscribe, record);
    case 30: return call<FromAddress, FromDisplayName, StatusText>(handle.PresenceOnline, record);
    case 31: return call<FromAddress, FromDisplayName>(handle.PresenceOffline, record);
    case 32: return call<MessageText>(handle.RecvOptions, record);
    case 33: return call<SessionId, MessageText>(handle.RecvInfo, record);
    case 34: return call<SessionId, MessageText>(handle.RecvMessage, record);
    case 35:
        // Both the text and the binary body are read from the one record, and either may be empty.
        return call<SessionId, MessageText, BinaryBodyAndLength>(handle.RecvBinaryMessage, record);
    // An unknown kind is dropped here, and dispatchCommand() still hands the record back.
    default: return;
    }
}

}  // namespace morvant
