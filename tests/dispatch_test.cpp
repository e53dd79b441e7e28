// Which handler a record reaches, and with which arguments.

#include <limits>
#include <string_view>

#include "support/bridge.h"
#include "support/system.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What note() has recorded since callsFor() last cleared it, one string per handler call.
std::vector<std::string> calls;

// note() picks one of these overloads by the argument's type: a number, a terminated text or a
// byte block.
std::string show(int32_t number) {
    return std::to_string(number);
}

std::string show(const char* text) {
    return text;
}

// All 512 bytes but the zeros at the end.
std::string show(const uint8_t* block) {
    // Reads all 512 bytes whatever length was reported, so stray bytes after the reported ones
    // show up. Zeros between other bytes are kept. For a block of zeros find_last_not_of() returns
    // npos, and npos + 1 wraps to 0, which gives an empty string.
    const std::string_view bytes(reinterpret_cast<const char*>(block), 512);
    return std::string(bytes.substr(0, bytes.find_last_not_of('\0') + 1));
}

// A handler for any event: notes its key and arguments, separated by spaces.
template <typename... Arguments>
void MORV_CALLBACK note(int32_t key, Arguments... arguments) {
    // Key 28 with the arguments 70000 and -9 becomes "28 70000 -9". An empty text still adds its
    // space, so it can be told from a missing argument.
    calls.push_back((show(key) + ... + (" " + show(arguments))));
}

// Gives every setter the same signature, so that they fit in one table although their handler
// types differ. The compiler deduces note()'s arguments from the handler type that the setter
// takes.
template <auto setter>
void listen(SIPCallbackEventEx* handle, int32_t key) {
    setter(handle, note, key);
}

// Each text ends in a UTF-8 e-acute, to show whether it was converted. An argument that has been
// is written with its Windows-1252 byte, \xE9.
SIPCallbackCommand* withEveryFieldDifferent(int32_t kind) {
    SIPCallbackCommand* const command = coreCreateCommand(kind);
    setText(command->fromDisplayName, "fromNameé");
    setText(command->toDisplayName, "toNameé");
    setText(command->fromAddress, "fromé");
    setText(command->toAddress, "toé");
    setText(command->forwardTarget, "forwardé");
    setText(command->subscribeSubject, "subjecté");
    setText(command->statusText, "statusé");
    setText(command->callText1, "call1é");
    setText(command->callText2, "call2é");
    setText(command->transferTarget, "transferé");
    setText(command->messageAccount, "accounté");
    command->messageText = coreCreateText("messageé");
    command->signalingText = coreCreateText("signalingé");
    // Copies 26 bytes but declares only 5, so a handler that is given more than "bytes" fails the
    // comparison.
    std::memcpy(command->binaryBody, "bytes, and more than count", 26);
    command->binaryLength = 5;
    command->statusCode = -486;
    // Too large for 16 bits, where it would arrive as 4464.
    command->sessionId = 70000;
    // Both flags have their top bit set. The table expects 128 and 255; read as signed bytes they
    // would arrive as -128 and -1.
    command->ringingFlag = 0x80;
    command->callFlag = 0xFF;
    command->voiceCount1 = 101;
    command->voiceCount2 = 102;
    command->voiceCount3 = 103;
    command->voiceCount4 = 104;
    command->faxCount1 = 201;
    command->faxCount2 = 202;
    command->faxCount3 = 203;
    command->faxCount4 = 204;
    command->dtmfTone = -9;
    command->subscribeId = 555;
    return command;
}

// The expected arguments leave out the key, which the test puts in front.
struct Event {
    int32_t kind;
    void (*listen)(SIPCallbackEventEx*, int32_t);
    const char* arguments;
};

// A hex escape takes in every hex digit that follows it, so each \xE9 here must be followed by a
// space or the end of the string.
const Event kEvents[] = {
    {1, listen<MORV_setRegisterSuccessHandler>, "-486 statusé"},
    {2, listen<MORV_setRegisterFailureHandler>, "-486 statusé"},
    {3, listen<MORV_setInviteIncomingHandler>,
     "70000 fromé fromName\xE9 toé toName\xE9 call1é call2é 255"},
    {4, listen<MORV_setInviteTryingHandler>, "70000 fromé toé"},
    {5, listen<MORV_setInviteRingingHandler>, "70000 128 255 call1é call2é"},
    {6, listen<MORV_setInviteAnsweredHandler>, "70000 255 -486 statusé call1é call2é"},
    {7, listen<MORV_setInviteFailureHandler>, "70000 -486 statusé"},
    {8, listen<MORV_setInviteClosedHandler>, "70000"},
    {9, listen<MORV_setInviteUpdatedHandler>, "70000 255 call1é call2é"},
    {10, listen<MORV_setInviteUASConnectedHandler>, "70000 -486 statusé"},
    {11, listen<MORV_setInviteUACConnectedHandler>, "70000 -486 statusé"},
    {12, listen<MORV_setInviteBeginingForwardHandler>, "forwardé"},
    {13, listen<MORV_setRemoteHoldHandler>, "70000"},
    {14, listen<MORV_setRemoteUnHoldHandler>, "70000"},
    {15, listen<MORV_setTransferTryingHandler>, "70000 transferé"},
    {16, listen<MORV_setTransferRingingHandler>, "70000 255"},
    {17, listen<MORV_setPASVTransferSuccessHandler>, "70000 255"},
    {18, listen<MORV_setACTVTransferSuccessHandler>, "70000"},
    {19, listen<MORV_setPASVTransferFailureHandler>, "70000 -486 statusé"},
    {20, listen<MORV_setACTVTransferFailureHandler>, "70000 -486 statusé"},
    {21, listen<MORV_setRecvPagerMessageHandler>, "fromé fromName\xE9 message\xE9"},
    {22, listen<MORV_setRecvBinaryPagerMessageHandler>, "fromé fromName\xE9 bytes 5"},
    {23, listen<MORV_setSendPagerMessageFailureHandler>,
     "fromé fromName\xE9 toé toName\xE9 -486 statusé"},
    {24, listen<MORV_setSendPagerMessageSuccessHandler>, "fromé fromName\xE9 toé toName\xE9"},
    {25, listen<MORV_setArrivedSignalingHandler>, "70000 signaling\xE9"},
    {26, listen<MORV_setWaitingVoiceMessageHandler>, "accounté 101 102 103 104"},
    {27, listen<MORV_setWaitingFaxMessageHandler>, "accounté 201 202 203 204"},
    {28, listen<MORV_setRecvDtmfToneHandler>, "70000 -9"},
    {29, listen<MORV_setPresenceRecvSubscribeHandler>, "555 fromé fromName\xE9 subject\xE9"},
    {30, listen<MORV_setPresenceOnlineHandler>, "fromé fromName\xE9 statusé"},
    {31, listen<MORV_setPresenceOfflineHandler>, "fromé fromName\xE9"},
    {32, listen<MORV_setRecvOptionsHandler>, "message\xE9"},
    {33, listen<MORV_setRecvInfoHandler>, "70000 message\xE9"},
    {34, listen<MORV_setRecvMessageHandler>, "70000 message\xE9"},
    {35, listen<MORV_setRecvBinaryMessageHandler>, "70000 message\xE9 bytes 5"},
};
// Catches a row that is dropped or added by accident.
static_assert(std::size(kEvents) == 35);

class Dispatch : public Bridge {
protected:
    // Each event's key is its kind, so the key that arrives shows which table was used.
    void listenToAll() {
        for (const Event& event : kEvents) event.listen(handle, event.kind);
    }

    // Clears first, so the result holds this record's calls alone. It is returned as a copy, which
    // the next clear does not touch.
    std::vector<std::string> callsFor(SIPCallbackCommand* command) {
        calls.clear();
        roundTrip(command);
        return calls;
    }
};

TEST_F(Dispatch, EachKindReachesItsOwnHandlerWithItsOwnArguments) {
    // Comes before any record is sent, because the expected \xE9 bytes hold only in this code
    // page. The test stops here if it cannot be set.
    ASSERT_TRUE(useCodePage(CodePage::kWindows1252));
    listenToAll();
    for (const Event& event : kEvents) {
        // ElementsAre with one string demands exactly one call, so a record that reaches no
        // handler fails, and so does one that reaches two.
        EXPECT_THAT(callsFor(withEveryFieldDifferent(event.kind)),
                    ElementsAre(show(event.kind) + " " + event.arguments));
    }
}

TEST_F(Dispatch, UnknownKindsAreHandedBackUndelivered) {
    // Every handler is set, so an empty result cannot come from a missing listener.
    listenToAll();
    // 0 and 36 lie just outside the known kinds. 256 + 8 would pass for kind 8 if the kind were
    // cut to a byte, and the smallest int32_t would overflow if 1 were subtracted from it.
    for (const int32_t kind : {0, -1, 36, 256 + 8, std::numeric_limits<int32_t>::min()}) {
        EXPECT_THAT(callsFor(coreCreateCommand(kind)), IsEmpty()) << kind;
    }
}

TEST_F(Dispatch, AMissingHeapTextArrivesEmpty) {
    listenToAll();
    // The 0 is the session id. The space after it belongs to the empty text, which shows that the
    // handler was called with an empty string.
    EXPECT_THAT(callsFor(coreCreateCommand(25)), ElementsAre("25 0 "));
    EXPECT_THAT(callsFor(coreCreateCommand(32)), ElementsAre("32 "));
}

TEST_F(Dispatch, AByteBlockArrivesWithItsLengthAndARefusedOneWithNone) {
    std::string body(512, 'b');
    // A zero inside the block shows that it is not handled as a terminated text: length 3 must
    // deliver 'b', a zero and 'b'.
    body[1] = '\0';
    const struct {
        int32_t length;
        std::string arguments;
    } cases[] = {
        {0, " 0"}, {3, body.substr(0, 3) + " 3"}, {512, body + " 512"}, {513, " 0"}, {-1, " 0"}};

    listenToAll();
    for (const auto& [length, arguments] : cases) {
        // The prefix ends with the space that precedes the block. Kind 22 has two empty texts
        // before it, hence three spaces; kind 35 has the session id 0 and one empty text, hence
        // two.
        for (const auto& [kind, start] : {std::pair{22, "22   "}, {35, "35 0  "}}) {
            SIPCallbackCommand* const command = coreCreateCommand(kind);
            // Fills the whole block whatever the length says, so bytes delivered beyond that
            // length would show.
            std::memcpy(command->binaryBody, body.data(), 512);
            command->binaryLength = length;
            EXPECT_THAT(callsFor(command), ElementsAre(start + arguments)) << length;
        }
    }
}

}  // namespace
