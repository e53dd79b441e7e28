// The record's text and byte-block readers.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "morvant/SIPCallbackCommand.h"

namespace {

using Record = SIPCallbackCommand;
using TextField = char[Record::kTextSize];

// The field up to its terminator, or the whole field if it has none.
std::string_view textOf(const TextField& field) {
    // Without a terminator find() returns npos, and substr() then takes every byte of the field.
    const std::string_view bytes(field, sizeof field);
    return bytes.substr(0, bytes.find('\0'));
}

// Leaves the destination's last byte alone, so a zeroed destination stays terminated.
void copyBytes(std::string_view text, char* destination, int32_t size) {
    // Needs a size of at least 1, because 0 less one would wrap to a huge limit. The readers check
    // the size before they come here. No terminator is written.
    std::memcpy(destination, text.data(), std::min(text.size(), static_cast<size_t>(size) - 1));
}

// Whatever cannot be converted goes out as it is: unchanged bytes serve a handler better than none.
void convertOrCopy(const char* text, char* destination, int32_t size) {
    // The text must be terminated. A character cut short at the very end passes isUtf8() but fails
    // the conversion, and a four-byte character fails isUtf8() itself; both texts are copied
    // unchanged. A failed conversion has written nothing, so the copy starts on an untouched
    // destination.
    const std::string_view bytes(text);
    const bool converted = Record::isUtf8(text, static_cast<uint32_t>(bytes.size())) &&
                           Record::convertUtf8ToAnsi(text, destination, size);
    if (!converted) copyBytes(bytes, destination, size);
}

bool readPlainField(const TextField& field, char* destination, int32_t size) {
    // A smaller destination is refused outright rather than given a shortened text. At exactly
    // kTextSize bytes, a field without a terminator still loses its last byte, which leaves room
    // for the destination's own zero.
    if (!destination || size < Record::kTextSize) return false;
    copyBytes(textOf(field), destination, size);
    return true;
}

bool readUtf8Field(const TextField& field, char* destination, int32_t size) {
    if (!destination || size < Record::kTextSize) return false;

    // The conversion reads up to a terminator, which a faulty core may have left out.
    TextField terminated;
    // Stops one byte short of the buffer, so that the terminator has a place even when the field
    // is full.
    const size_t length = textOf(field).copy(terminated, sizeof terminated - 1);
    terminated[length] = '\0';

    convertOrCopy(terminated, destination, size);
    return true;
}

bool readHeapText(const char* text, char* destination, int32_t size) {
    // The text's own length is not compared with the size: a longer text is cut to size - 1 bytes.
    // A null text returns false and leaves the destination as it was.
    if (!destination || size < Record::kLongTextSize || !text) return false;
    convertOrCopy(text, destination, size);
    return true;
}

}  // namespace

// This and the next seven readers pass the bytes on unconverted; the display names, the subject
// and the heap texts go through the conversion.
bool SIPCallbackCommand::copyFromAddress(char* destination, int32_t size) const {
    return readPlainField(fromAddress, destination, size);
}

bool SIPCallbackCommand::copyToAddress(char* destination, int32_t size) const {
    return readPlainField(toAddress, destination, size);
}

bool SIPCallbackCommand::copyForwardTarget(char* destination, int32_t size) const {
    return readPlainField(forwardTarget, destination, size);
}

bool SIPCallbackCommand::copyStatusText(char* destination, int32_t size) const {
    return readPlainField(statusText, destination, size);
}

bool SIPCallbackCommand::copyCallText1(char* destination, int32_t size) const {
    return readPlainField(callText1, destination, size);
}

bool SIPCallbackCommand::copyCallText2(char* destination, int32_t size) const {
    return readPlainField(callText2, destination, size);
}

bool SIPCallbackCommand::copyTransferTarget(char* destination, int32_t size) const {
    return readPlainField(transferTarget, destination, size);
}

bool SIPCallbackCommand::copyMessageAccount(char* destination, int32_t size) const {
    return readPlainField(messageAccount, destination, size);
}

bool SIPCallbackCommand::copyFromDisplayName(char* destination, int32_t size) const {
    return readUtf8Field(fromDisplayName, destination, size);
}

bool SIPCallbackCommand::copyToDisplayName(char* destination, int32_t size) const {
    return readUtf8Field(toDisplayName, destination, size);
}

bool SIPCallbackCommand::copySubscribeSubject(char* destination, int32_t size) const {
    return readUtf8Field(subscribeSubject, destination, size);
}

bool SIPCallbackCommand::copyMessageText(char* destination, int32_t size) const {
    return readHeapText(messageText, destination, size);
}

bool SIPCallbackCommand::copySignalingText(char* destination, int32_t size) const {
    return readHeapText(signalingText, destination, size);
}

// On entry `*length` is the room in the destination, on success the number of bytes copied. A
// refusal changes neither.
bool SIPCallbackCommand::copyBinaryBody(uint8_t* destination, int32_t* length) const {
    if (!destination || !length) return false;
    // Rules out a negative length before the cast to size_t below would turn it into a huge one. A
    // length of 0 passes and counts as success.
    if (binaryLength < 0 || binaryLength > kBinarySize || *length < binaryLength) return false;
    std::memcpy(destination, binaryBody, static_cast<size_t>(binaryLength));
    *length = binaryLength;
    return true;
}
