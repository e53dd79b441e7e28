// The UTF-8 test and the conversion to the ANSI code page.

#include <optional>
#include <string_view>

#include "morvant/SIPCallbackCommand.h"
#include "platform/code_page.h"

namespace {

// No early exit, so that the compiler can look at many bytes at once.
bool isAscii(std::string_view text) {
    unsigned char bits = 0;
    for (const char byte : text) bits |= static_cast<unsigned char>(byte);
    return bits < 0x80;
}

}  // namespace

bool SIPCallbackCommand::isUtf8(const char* text, uint32_t length) {
    const auto* next = reinterpret_cast<const unsigned char*>(text);
    const auto* const end = next + length;
    while (next != end) {
        const unsigned char lead = *next++;
        if (lead < 0x80) continue;
        if (lead < 0xC0 || lead >= 0xF0) return false;

        int following = lead < 0xE0 ? 1 : 2;
        if (end - next < following) return true;
        for (; following > 0; --following) {
            if ((*next++ & 0xC0) != 0x80) return false;
        }
    }
    return true;
}

bool SIPCallbackCommand::convertUtf8ToAnsi(const char* source, char* destination, int32_t size) {
    if (size < 1) return false;
    const std::string_view text(source);
    const size_t room = static_cast<size_t>(size) - 1;

    // ASCII is the same in every code page, and copying it needs no memory.
    const std::optional<size_t> length =
        isAscii(text) ? text.copy(destination, room)
                      : morvant::platform::utf8ToAnsi(text, destination, room);
    if (!length) return false;

    destination[*length] = '\0';
    if (*length < room) destination[*length + 1] = '\0';
    return true;
}
