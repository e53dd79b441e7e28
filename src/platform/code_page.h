#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace morvant::platform {

// Converts a text that is not empty to the ANSI code page, replacing characters that the code page
// lacks. Writes as many whole characters as fit in `room` bytes, without a terminator, and returns
// the number of bytes written. Returns nothing, having written nothing, when the text is not
// well-formed UTF-8 or there is no memory. Never throws.
std::optional<std::size_t> utf8ToAnsi(std::string_view utf8, char* destination, std::size_t room);

}  // namespace morvant::platform
