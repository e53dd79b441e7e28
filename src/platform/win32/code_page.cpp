#include "platform/code_page.h"

#include <windows.h>

#include "allocation.h"

namespace morvant::platform {
namespace {

// Returns the length of the text's ANSI form, and writes it if given a destination.
int encode(const wchar_t* text, int units, char* destination = nullptr, int room = 0) {
    return WideCharToMultiByte(CP_ACP, 0, text, units, destination, room, nullptr, nullptr);
}

// The length, in UTF-16 units, of the whole characters whose ANSI form fits in `room` bytes.
int unitsThatFit(const wchar_t* text, int units, int room) {
    if (encode(text, units) <= room) return units;

    int fitting = 0;
    while (fitting < units) {
        const int width = IS_HIGH_SURROGATE(text[fitting]) ? 2 : 1;
        room -= encode(text + fitting, width);
        if (room < 0) break;
        fitting += width;
    }
    return fitting;
}

}  // namespace

std::optional<std::size_t> utf8ToAnsi(std::string_view utf8, char* destination, std::size_t room) {
    const int bytes = static_cast<int>(utf8.size());
    const int units =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), bytes, nullptr, 0);
    if (units == 0) return std::nullopt;

    const auto wide = allocate<wchar_t>(static_cast<std::size_t>(units));
    if (!wide) return std::nullopt;
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, wide.get(), units);

    // Given too much, WideCharToMultiByte fails and may leave half a character, so cut first.
    const int fitting = unitsThatFit(wide.get(), units, static_cast<int>(room));
    if (fitting == 0) return 0;
    return encode(wide.get(), fitting, destination, static_cast<int>(room));
}

}  // namespace morvant::platform
