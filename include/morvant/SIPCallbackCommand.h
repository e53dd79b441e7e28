// The record of one SIP event. Shared with the core; applications need only morvant.h.
//
// The layout is an exchange format between separately built binaries: never add, remove or reorder
// a field or a virtual operation.

#ifndef MORVANT_SIP_CALLBACK_COMMAND_H
#define MORVANT_SIP_CALLBACK_COMMAND_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

// The core creates a record and fills its fields; Morvant only reads them. Whatever it takes to
// create and destroy a record is in this header, so a core does not link to Morvant. The readers
// that are only declared here are internal to Morvant.
class SIPCallbackCommand {
public:
    static constexpr int32_t kTextSize = 512;       // a text field, and the least buffer for it
    static constexpr int32_t kLongTextSize = 4096;  // the least buffer for a heap text
    static constexpr int32_t kBinarySize = 512;     // the byte block

    // Texts end in a zero byte. Those marked UTF-8 are converted on their way to a handler.
    // morvant.h gives each event's kind and names the fields that its handler receives.
    char fromDisplayName[kTextSize] = {};  // UTF-8
    char toDisplayName[kTextSize] = {};    // UTF-8
    char fromAddress[kTextSize] = {};
    char toAddress[kTextSize] = {};
    char forwardTarget[kTextSize] = {};
    char subscribeSubject[kTextSize] = {};  // UTF-8
    int32_t statusCode = 0;
    char statusText[kTextSize] = {};
    int32_t eventKind = 0;  // 1 to 35; any other value reaches no handler
    uint8_t ringingFlag = 0;
    int32_t sessionId = 0;
    char* messageText = nullptr;    // UTF-8 of any length, or null; owned, from new[]
    char* signalingText = nullptr;  // UTF-8 of any length, or null; owned, from new[]
    char callText1[kTextSize] = {};
    char callText2[kTextSize] = {};
    char transferTarget[kTextSize] = {};
    uint8_t binaryBody[kBinarySize] = {};
    int32_t binaryLength = 0;  // how much of binaryBody counts, 0 to 512
    uint8_t callFlag = 0;
    char messageAccount[kTextSize] = {};
    int32_t voiceCount1 = 0;
    int32_t voiceCount2 = 0;
    int32_t voiceCount3 = 0;
    int32_t voiceCount4 = 0;
    int32_t faxCount1 = 0;
    int32_t faxCount2 = 0;
    int32_t faxCount3 = 0;
    int32_t faxCount4 = 0;
    int32_t dtmfTone = -1;
    int32_t subscribeId = 0;

    SIPCallbackCommand() = default;
    SIPCallbackCommand(const SIPCallbackCommand&) = delete;
    SIPCallbackCommand& operator=(const SIPCallbackCommand&) = delete;

    int32_t getEventKind() const { return eventKind; }
    int32_t getSessionId() const { return sessionId; }
    int32_t getStatusCode() const { return statusCode; }
    int32_t getVoiceCount1() const { return voiceCount1; }
    int32_t getVoiceCount2() const { return voiceCount2; }
    int32_t getVoiceCount3() const { return voiceCount3; }
    int32_t getVoiceCount4() const { return voiceCount4; }
    int32_t getFaxCount1() const { return faxCount1; }
    int32_t getFaxCount2() const { return faxCount2; }
    int32_t getFaxCount3() const { return faxCount3; }
    int32_t getFaxCount4() const { return faxCount4; }
    int32_t getDtmfTone() const { return dtmfTone; }
    int32_t getSubscribeId() const { return subscribeId; }
    uint8_t getRingingFlag() const { return ringingFlag; }
    uint8_t getCallFlag() const { return callFlag; }

    // Plain readers. Each copies its text unchanged, at most size - 1 bytes and no terminator, so
    // the destination must be zeroed first. They return false, having written nothing, for a null
    // destination or a size below kTextSize.
    bool copyFromAddress(char* destination, int32_t size) const;
    bool copyToAddress(char* destination, int32_t size) const;
    bool copyForwardTarget(char* destination, int32_t size) const;
    bool copyStatusText(char* destination, int32_t size) const;
    bool copyCallText1(char* destination, int32_t size) const;
    bool copyCallText2(char* destination, int32_t size) const;
    bool copyTransferTarget(char* destination, int32_t size) const;
    bool copyMessageAccount(char* destination, int32_t size) const;

    // Converting readers. As the plain ones, but a text that passes isUtf8 and that
    // convertUtf8ToAnsi accepts is converted. The last two need a size of kLongTextSize, and also
    // return false when the record holds no such text.
    bool copyFromDisplayName(char* destination, int32_t size) const;
    bool copyToDisplayName(char* destination, int32_t size) const;
    bool copySubscribeSubject(char* destination, int32_t size) const;
    bool copyMessageText(char* destination, int32_t size) const;
    bool copySignalingText(char* destination, int32_t size) const;

    // Copies the byte block. *length is the destination's capacity on entry, and the number of
    // bytes copied on return. Returns false, having written nothing, for a null argument, a
    // binaryLength outside 0 to 512, or a capacity below binaryLength.
    bool copyBinaryBody(uint8_t* destination, int32_t* length) const;

    // A quick test of shape, not a validation: it rejects four-byte forms, and accepts overlong
    // forms, surrogates and a sequence that the end of the text cuts off.
    static bool isUtf8(const char* text, uint32_t length);

    // Writes `source` in the ANSI code page, cut to the whole characters that fit in size - 1
    // bytes, then a terminator and, where there is room, a second one. Returns false, having
    // written nothing, when the source is not well-formed UTF-8, when there is no room for the
    // terminator, or when memory runs out.
    static bool convertUtf8ToAnsi(const char* source, char* destination, int32_t size);

    // Use destroy() in place of `delete`: whichever compiler built the caller, it runs the
    // destructor and frees the record with the code of the module that created it.
#if defined(_WIN32) && !defined(_MSC_VER)
    // On Windows the table of virtual operations has Microsoft's form: one entry, a deleting
    // destructor that takes flags. MinGW would give a virtual destructor two entries and call the
    // second, so for it the one entry is spelled out.
    ~SIPCallbackCommand() {
        clear();
    }
    void destroy() {
        deletingDestructor(kAlsoFree);
    }

private:
    static constexpr uint32_t kAlsoFree = 1;

    virtual void* __thiscall deletingDestructor(uint32_t flags) {
        void* const memory = this;
        this->~SIPCallbackCommand();
        if (flags & kAlsoFree) ::operator delete(memory);
        return memory;
    }
#else
    virtual ~SIPCallbackCommand() {
        clear();
    }
    void destroy() {
        delete this;
    }
#endif

private:
    // An optimiser drops plain stores to an object that is about to die, so every store here is
    // volatile or hides behind a volatile function pointer. The byte block is left as it is.
    void clear() {
        volatile SIPCallbackCommand& self = *this;
        void* (*const volatile fill)(void*, int, size_t) = memset;

        delete[] messageText;
        self.messageText = nullptr;
        delete[] signalingText;
        self.signalingText = nullptr;

        char* const texts[] = {fromDisplayName, toDisplayName,    fromAddress,   toAddress,
                               forwardTarget,   subscribeSubject, statusText,    callText1,
                               callText2,       transferTarget,   messageAccount};
        for (char* text : texts) fill(text, 0, kTextSize);

        volatile int32_t* const numbers[] = {
            &statusCode,  &eventKind, &sessionId, &voiceCount1, &voiceCount2, &voiceCount3,
            &voiceCount4, &faxCount1, &faxCount2, &faxCount3,   &faxCount4,   &subscribeId};
        for (volatile int32_t* number : numbers) *number = 0;

        self.ringingFlag = 0;
        self.callFlag = 0;
        self.dtmfTone = -1;
    }
};

// The offsets are those of the 32-bit target. Where pointers are wider, each one in front of a
// field (the table pointer, messageText, signalingText) moves it by the difference.
#define MORVANT_OFFSET(offset) \
    ((offset) + (sizeof(void*) - 4) * (1 + ((offset) > 0x0E14) + ((offset) > 0x0E18)))
#define MORVANT_ASSERT_OFFSET(offset, field) \
    static_assert(offsetof(SIPCallbackCommand, field) == MORVANT_OFFSET(offset), #field " moved")

#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"  // well defined without virtual bases
#endif
MORVANT_ASSERT_OFFSET(0x0004, fromDisplayName);
MORVANT_ASSERT_OFFSET(0x0204, toDisplayName);
MORVANT_ASSERT_OFFSET(0x0404, fromAddress);
MORVANT_ASSERT_OFFSET(0x0604, toAddress);
MORVANT_ASSERT_OFFSET(0x0804, forwardTarget);
MORVANT_ASSERT_OFFSET(0x0A04, subscribeSubject);
MORVANT_ASSERT_OFFSET(0x0C04, statusCode);
MORVANT_ASSERT_OFFSET(0x0C08, statusText);
MORVANT_ASSERT_OFFSET(0x0E08, eventKind);
MORVANT_ASSERT_OFFSET(0x0E0C, ringingFlag);
MORVANT_ASSERT_OFFSET(0x0E10, sessionId);
MORVANT_ASSERT_OFFSET(0x0E14, messageText);
MORVANT_ASSERT_OFFSET(0x0E18, signalingText);
MORVANT_ASSERT_OFFSET(0x0E1C, callText1);
MORVANT_ASSERT_OFFSET(0x101C, callText2);
MORVANT_ASSERT_OFFSET(0x121C, transferTarget);
MORVANT_ASSERT_OFFSET(0x141C, binaryBody);
MORVANT_ASSERT_OFFSET(0x161C, binaryLength);
MORVANT_ASSERT_OFFSET(0x1620, callFlag);
MORVANT_ASSERT_OFFSET(0x1621, messageAccount);
MORVANT_ASSERT_OFFSET(0x1824, voiceCount1);
MORVANT_ASSERT_OFFSET(0x1828, voiceCount2);
MORVANT_ASSERT_OFFSET(0x182C, voiceCount3);
MORVANT_ASSERT_OFFSET(0x1830, voiceCount4);
MORVANT_ASSERT_OFFSET(0x1834, faxCount1);
MORVANT_ASSERT_OFFSET(0x1838, faxCount2);
MORVANT_ASSERT_OFFSET(0x183C, faxCount3);
MORVANT_ASSERT_OFFSET(0x1840, faxCount4);
MORVANT_ASSERT_OFFSET(0x1844, dtmfTone);
MORVANT_ASSERT_OFFSET(0x1848, subscribeId);
static_assert(sizeof(SIPCallbackCommand) == MORVANT_OFFSET(6220), "the record's size changed");
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif

#undef MORVANT_ASSERT_OFFSET
#undef MORVANT_OFFSET

#endif  // MORVANT_SIP_CALLBACK_COMMAND_H
