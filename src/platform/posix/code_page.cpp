// Here the "ANSI code page" is the narrow character set of the locale.

#include "platform/code_page.h"

#include <langinfo.h>

#include <climits>
#include <clocale>
#include <cwchar>

#include "allocation.h"

namespace morvant::platform {
namespace {

static_assert(WCHAR_MAX >= 0x10FFFF, "a wchar_t must hold any code point");

bool isContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

// Takes the first character off a text that is not empty. Returns nothing if it is ill-formed.
std::optional<wchar_t> takeCharacter(std::string_view& utf8) {
    const auto lead = static_cast<unsigned char>(utf8.front());
    utf8.remove_prefix(1);
    if (lead < 0x80) return lead;
    if (lead < 0xC0 || lead >= 0xF8) return std::nullopt;

    const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    wchar_t character = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        if (utf8.empty() || !isContinuation(utf8.front())) return std::nullopt;
        character = character << 6 | (utf8.front() & 0x3F);
        utf8.remove_prefix(1);
    }

    constexpr wchar_t kSmallestOfItsLength[] = {0, 0x80, 0x800, 0x10000};
    const bool overlong = character < kSmallestOfItsLength[following];
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (overlong || surrogate || character > 0x10FFFF) return std::nullopt;
    return character;
}

// The C locale counts as UTF-8, so that a program that never calls setlocale loses no character.
bool localeIsUtf8() {
    const std::string_view name = nl_langinfo(NL_LOCALE_NAME(LC_CTYPE));
    const std::string_view characterSet = nl_langinfo(CODESET);
    return name == "C" || name == "POSIX" || characterSet == "UTF-8";
}

std::size_t copyWholeCharacters(std::string_view utf8, char* destination, std::size_t room) {
    while (room < utf8.size() && isContinuation(utf8[room])) --room;
    return utf8.copy(destination, room);
}

std::size_t encodeWholeCharacters(std::wstring_view text, char* destination, std::size_t room) {
    std::size_t written = 0;
    for (const wchar_t character : text) {
        // As a terminated text of its own: some character sets hold a letter back until they have
        // seen whether an accent follows.
        const wchar_t alone[] = {character, L'\0'};
        const wchar_t* source = alone;
        char bytes[MB_LEN_MAX];
        std::mbstate_t state{};
        const std::size_t length = std::wcsrtombs(bytes, &source, sizeof bytes, &state);
        const bool lacking = length == static_cast<std::size_t>(-1);
        const std::string_view encoded = lacking ? "?" : std::string_view(bytes, length);

        if (encoded.size() > room - written) break;
        written += encoded.copy(destination + written, encoded.size());
    }
    return written;
}

}  // namespace

std::optional<std::size_t> utf8ToAnsi(std::string_view utf8, char* destination, std::size_t room) {
    const auto wide = allocate<wchar_t>(utf8.size());
    if (!wide) return std::nullopt;

    std::size_t count = 0;
    for (std::string_view rest = utf8; !rest.empty();) {
        const std::optional<wchar_t> character = takeCharacter(rest);
        if (!character) return std::nullopt;
        wide.get()[count++] = *character;
    }

    if (localeIsUtf8()) return copyWholeCharacters(utf8, destination, room);
    return encodeWholeCharacters({wide.get(), count}, destination, room);
}

}  // namespace morvant::platform
