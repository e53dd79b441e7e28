// The UTF-8 test and the conversion, called directly.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "morvant/SIPCallbackCommand.h"
#include "support/system.h"

namespace {

using namespace std::string_view_literals;

// What counts is the lead byte and whether continuation bytes follow it, not the value they
// encode. That is why overlong forms and surrogates pass here.
TEST(IsUtf8, JudgesShapeAlone) {
    // A sequence that the end cuts short passes whatever its last byte is: E4 and an exclamation
    // mark pass, but with a third byte present the same pair fails.
    const struct {
        const char* name;
        std::string_view text;
        bool passes;
    } cases[] = {
        {"empty", "", true},
        {"one, two and three bytes", "\x7Fé中", true},
        {"overlong forms and a surrogate", "\xC0\x80\xE0\x80\x80\xED\xA0\x80", true},
        {"the highest leads", "\xDF\xBF\xEF\xBF\xBF", true},
        {"cut after a two-byte lead", "A\xC3", true},
        {"cut after a three-byte lead", "A\xE4", true},
        {"the byte behind a cut lead is not examined", "\xE4!", true},
        {"lowest stray continuation", "\x80", false},
        {"highest stray continuation", "é\xBF", false},
        {"bad second of two", "\xC3!", false},
        {"a lead as second of two", "\xC3\xC3", false},
        {"bad second of three", "\xE4!\x80", false},
        {"bad third of three", "\xE4\x80!", false},
        {"a four-byte form", "\xF0\x9F\x98\x80", false},
        {"a cut four-byte form", "\xF0", false},
        {"a zero byte does not end the test", "a\0\x80"sv, false},
    };
    for (const auto& [name, text, passes] : cases) {
        // An empty vector may give a null pointer, so the length of zero has to be enough.
        const std::vector<char> exact(text.begin(), text.end());  // nothing readable behind it
        EXPECT_EQ(SIPCallbackCommand::isUtf8(exact.data(), static_cast<uint32_t>(exact.size())),
                  passes)
            << name;
    }
}

TEST(ConvertUtf8ToAnsi, WritesWhatFitsOrRefusesWithoutWriting) {
    ASSERT_TRUE(useCodePage(CodePage::kWindows1252));
    // As long as the buffer, which is filled with the same sign: a refusal must leave it
    // untouched. The expected return value follows from comparing with this.
    constexpr std::string_view kRefused = "######";
    // The size counts the terminator: with 3 both letters and a zero fit, with 2 one letter and a
    // zero, with 1 the zero alone. With room to spare a second zero follows. The sv suffix keeps
    // these zeros, the first of which would otherwise end the text.
    const struct {
        const char* name;
        const char* source;
        int32_t size;
        std::string_view after;
    } cases[] = {
        {"room to spare", "éé", 6, "\xE9\xE9\0\0##"sv},
        {"ASCII, room to spare", "ab", 6, "ab\0\0##"sv},
        {"exact fit", "éé", 3, "\xE9\xE9\0###"sv},
        {"cut", "éé", 2, "\xE9\0####"sv},
        {"room for the terminator alone", "éé", 1, "\0#####"sv},
        {"no room", "", 0, kRefused},
        {"negative size", "a", -1, kRefused},
        {"cut sequence", "é\xE4\x80", 6, kRefused},
        {"stray continuation", "é\x80", 6, kRefused},
        {"overlong four-byte form", "\xF0\x8F\xBF\xBF", 6, kRefused},
        {"beyond Unicode", "\xF4\x90\x80\x80", 6, kRefused},
    };
    for (const auto& [name, source, size, after] : cases) {
        std::string buffer(6, '#');
        EXPECT_EQ(SIPCallbackCommand::convertUtf8ToAnsi(source, buffer.data(), size),
                  after != kRefused)
            << name;
        EXPECT_EQ(buffer, after) << name;
    }
}

}  // namespace
