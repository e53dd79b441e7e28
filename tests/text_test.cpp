// What a handler receives for a text that may be converted. Suites whose names begin with CodePage
// need a process of their own on Windows.

#include <clocale>

#include "support/bridge.h"
#include "support/system.h"

namespace {

std::string repeat(const std::string& text, size_t count) {
    std::string result;
    while (count-- > 0) result += text;
    return result;
}

std::string ascii(size_t count) {
    return std::string(count, 'a');
}

struct Case {
    const char* name;
    std::string sent;
    std::string received;
};

// Whole buffers, so that anything left behind the terminator shows.
std::string nameBuffer;
std::string messageBuffer;

void MORV_CALLBACK onMessage(int32_t, const char*, const char* name, const char* message) {
    // Copies a fixed count, not a C string, so the handler's buffer must be 512 bytes long even
    // for an empty name.
    nameBuffer.assign(name, 512);
    messageBuffer.assign(message, 4096);
}

class Text : public Bridge {
protected:
    Text() { MORV_setRecvPagerMessageHandler(handle, onMessage, 0); }

    // Sends each case as a fixed text, whose buffer has 512 bytes.
    void checkNames(const std::vector<Case>& cases) {
        for (const auto& [name, sent, received] : cases) {
            SIPCallbackCommand* const command = coreCreateCommand(21);
            setText(command->fromDisplayName, sent);
            // Reading past an unterminated name would bring these letters into the result.
            setText(command->toDisplayName, "the field behind it");
            roundTrip(command);
            // The padding demands zeros up to the end: 511 letters leave room for one, an empty
            // text for 512.
            EXPECT_EQ(nameBuffer, received + std::string(512 - received.size(), '\0')) << name;
        }
    }

    // Sends each case as a heap text, whose buffer has 4096 bytes.
    void checkMessages(const std::vector<Case>& cases) {
        for (const auto& [name, sent, received] : cases) {
            SIPCallbackCommand* const command = coreCreateCommand(21);
            command->messageText = coreCreateText(sent.c_str());
            roundTrip(command);
            EXPECT_EQ(messageBuffer, received + std::string(4096 - received.size(), '\0')) << name;
        }
    }
};

class SingleByte : public Text {
    // A failed assertion here skips the test body, so no case runs under the wrong code page.
    void SetUp() override { ASSERT_TRUE(useCodePage(CodePage::kWindows1252)); }
};

TEST_F(SingleByte, Utf8IsConverted) {
    // In UTF-8 é is C3 A9 and € is E2 82 AC; Windows-1252 has them as the single bytes E9 and 80.
    // 中 has no counterpart there and becomes a question mark.
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"ASCII", "abc", "abc"},
        {"two- and three-byte forms", "café 5 €", "caf\xE9 5 \x80"},
        {"a character that the code page lacks", "x中é", "x?\xE9"},
    };
    checkNames(cases);
    checkMessages(cases);
}

TEST_F(SingleByte, AnythingElseArrivesUnchanged) {
    // E9 leads a three-byte form. With two bytes behind it, as in the first text, the wrong
    // followers show; with fewer it looks like a cut sequence, and the stricter conversion has to
    // refuse it.
    for (const char* text : {
             "caf\xE9!!",          // Windows-1252 that fails the quick test
             "caf\xE9",            // and that passes it, as a cut sequence
             "caf\xE9!",           //
             "\xC1\xAA\xCD\xA8",   // GBK that passes it
             "é\xC0\x80",          // overlong forms
             "é\xE0\x9F\xBF",      //
             "é\xED\xA0\x80",      // a surrogate
             "é\xF0\x9F\x98\x80",  // well-formed, but with a four-byte form
         }) {
        checkNames({{text, text, text}});
        checkMessages({{text, text, text}});
    }
}

TEST_F(SingleByte, ALongTextArrivesWholeOrCutButNeverEmpty) {
    // The name is cut to 511 bytes before it is converted. So é and 510 letters, 512 bytes, lose
    // one letter and then shrink to 510 bytes; a cut through é leaves C3 alone, and the text stays
    // unconverted.
    checkNames({
        {"fills the field", ascii(511), ascii(511)},
        {"no terminator", ascii(512), ascii(511)},
        {"no terminator, converted", "é" + ascii(510), "\xE9" + ascii(509)},
        {"no terminator, ill-formed once cut", ascii(510) + "é", ascii(510) + "\xC3"},
    });
    // Here the conversion comes before the cut: 4095 times é is 8190 bytes sent but 4095 received.
    // The whole text is judged, so bad bytes at its end leave even the part that fits in UTF-8:
    // two bytes of é and 4093 letters.
    checkMessages({
        {"fills the buffer", ascii(4095), ascii(4095)},
        {"one too long", ascii(4096), ascii(4095)},
        {"fits only once converted", repeat("é", 4095), repeat("\xE9", 4095)},
        {"cut after conversion", repeat("é", 5000), repeat("\xE9", 4095)},
        {"not UTF-8", "\x80" + ascii(5000), "\x80" + ascii(4094)},
        {"ill-formed beyond the cut", "é" + ascii(5000) + "\xC0\x80", "é" + ascii(4093)},
    });
}

using CodePageGbk = Text;

TEST_F(CodePageGbk, TextIsConvertedAndCutBetweenCharacters) {
    ASSERT_TRUE(useCodePage(CodePage::kGbk));
    checkNames({
        {"converted", "中文 ok", "\xD6\xD0\xCE\xC4 ok"},
        {"a character that the code page lacks", "한中", "?\xD6\xD0"},
        {"already GBK", "\xC1\xAA\xCD\xA8", "\xC1\xAA\xCD\xA8"},
        {"fills the buffer", ascii(509) + "Ж", ascii(509) + "\xA7\xA8"},
    });
    // 2047 characters of two bytes make 4094; the last usable byte would hold half a character and
    // stays zero. With x in front they end exactly at 4095.
    checkMessages({
        {"the cut falls inside a character", repeat("中", 4000), repeat("\xD6\xD0", 2047)},
        {"the cut falls between two", "x" + repeat("中", 4000), "x" + repeat("\xD6\xD0", 2047)},
        {"nothing follows the cut", ascii(4094) + "中x", ascii(4094)},
    });
}

// A three-byte character is kept whole or dropped: 1366 of them need 4098 bytes, so 1365 remain,
// which is 4095.
const std::vector<Case> kUtf8Cases = {
    {"nothing is lost", "é中한", "é中한"},
    {"fills the buffer", repeat("中", 1366), repeat("中", 1365)},
    {"the cut falls after one byte", ascii(4094) + "中", ascii(4094)},
    {"the cut falls after two", ascii(4093) + "中x", ascii(4093)},
};

using CodePageUtf8 = Text;

TEST_F(CodePageUtf8, TextIsCutBetweenCharacters) {
    ASSERT_TRUE(useCodePage(CodePage::kUtf8));
    checkMessages(kUtf8Cases);
}

#ifndef _WIN32
TEST_F(CodePageUtf8, TheCLocaleCountsAsUtf8AndIsLeftAlone) {
    std::setlocale(LC_ALL, "C");
    checkMessages(kUtf8Cases);
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}
#endif

}  // namespace
