// The record's readers and its destructor, called directly.

#include <algorithm>
#include <random>

#include "support/bridge.h"
#include "support/system.h"

namespace {

using Record = SIPCallbackCommand;
using Reader = bool (Record::*)(char*, int32_t) const;

// The smallest buffer each reader accepts, however short the text is.
const struct {
    Reader read;
    int32_t minimum;
} kReaders[] = {
    {&Record::copyFromAddress, 512},      {&Record::copyToAddress, 512},
    {&Record::copyForwardTarget, 512},    {&Record::copyStatusText, 512},
    {&Record::copyCallText1, 512},        {&Record::copyCallText2, 512},
    {&Record::copyTransferTarget, 512},   {&Record::copyMessageAccount, 512},
    {&Record::copyFromDisplayName, 512},  {&Record::copyToDisplayName, 512},
    {&Record::copySubscribeSubject, 512}, {&Record::copyMessageText, 4096},
    {&Record::copySignalingText, 4096},
};

// Pointers to whole arrays keep the size 512 in the type, which setText needs. The two heap texts
// are absent because they are plain pointers.
std::vector<char (*)[512]> textFields(Record& r) {
    return {&r.fromDisplayName, &r.toDisplayName,    &r.fromAddress,   &r.toAddress,
            &r.forwardTarget,   &r.subscribeSubject, &r.statusText,    &r.callText1,
            &r.callText2,       &r.transferTarget,   &r.messageAccount};
}

// Puts the text in all thirteen places of a new record, the fixed fields taking what they can.
Record* withEveryText(const std::string& text) {
    // The caller has to call destroy() on the result. A text of 600 bytes fills each fixed field
    // with its first 512 and no terminator, while the heap texts get all 600.
    Record* const record = coreCreateCommand(1);
    for (auto* field : textFields(*record)) setText(*field, text);
    record->messageText = coreCreateText(text.c_str());
    record->signalingText = coreCreateText(text.c_str());
    return record;
}

TEST(TextReaders, RefuseWithoutWriting) {
    const std::string untouched(4096, '#');
    std::string buffer = untouched;
    Record* const record = withEveryText("text");
    for (const auto& [read, minimum] : kReaders) {
        EXPECT_FALSE((record->*read)(nullptr, minimum));
        for (const int32_t size : {minimum - 1, 0, -1}) {
            EXPECT_FALSE((record->*read)(buffer.data(), size)) << size;
        }
    }
    record->destroy();

    EXPECT_FALSE(Record().copyMessageText(buffer.data(), 4096));
    EXPECT_FALSE(Record().copySignalingText(buffer.data(), 4096));
    EXPECT_EQ(buffer, untouched);
}

TEST(TextReaders, APlainCopyWritesTheTextAndNothingElse) {
    // A copy stops one byte short of the buffer's size: 512 characters into 512 bytes give 511,
    // into 1024 bytes all 512.
    const struct {
        size_t length;
        int32_t size;
        size_t copied;
    } cases[] = {{0, 512, 0}, {3, 1024, 3}, {511, 512, 511}, {512, 512, 511}, {512, 1024, 512}};
    for (const auto& [length, size, copied] : cases) {
        Record record;
        setText(record.callText1, std::string(length, 'a'));
        // A field filled to its last byte has no terminator, so a reader that relied on one would
        // run on into this text.
        setText(record.callText2, "the field behind it");
        std::string buffer(1024, '#');
        EXPECT_TRUE(record.copyCallText1(buffer.data(), size));
        // The byte after the text stays '#': the reader adds no terminator, so a caller that wants
        // one must zero the buffer beforehand.
        EXPECT_EQ(buffer, std::string(copied, 'a') + std::string(1024 - copied, '#'));
    }
}

// The buffers and heap texts have their exact sizes, so AddressSanitizer sees any step outside.
TEST(TextReaders, ArbitraryBytesStayInBoundsAndNeverVanish) {
    std::mt19937 random(1);
    const auto below = [&](size_t limit) { return random() % limit; };
    const char* const characters[] = {"a", "é", "Ж", "中", "€"};
    // With 0 to 11 added, the lengths fall on both sides of the limits: 505 to 516 around 512, and
    // 4090 to 4101 around 4096.
    const size_t lengths[] = {1, 505, 4090, 9000};

    int codePagesTried = 0;
    for (const CodePage codePage : {CodePage::kWindows1252, CodePage::kGbk, CodePage::kUtf8}) {
        if (!useCodePage(codePage)) continue;  // a Windows process has just the one
        ++codePagesTried;
        for (int round = 0; round < 400; ++round) {
            // Noise alone would fail the quick test at once, so start from UTF-8 and damage it.
            const size_t length = lengths[below(4)] + below(12);
            std::string text;
            while (text.size() < length) text += characters[below(5)];
            // Whole characters may overshoot the length by up to two bytes. Cutting about half of
            // the texts back can split the last character.
            if (below(2)) text.resize(length);
            // Halving keeps the damage small: a start of 5 goes on to 2 and 1, so at most three
            // bytes change.
            for (size_t damage = below(2) * below(length); damage > 0; damage /= 2) {
                // Never writes a zero byte, which would end the text early or, at the front, make
                // it empty.
                text[below(length)] = static_cast<char>(1 + below(255));
            }

            Record* const record = withEveryText(text);
            for (const auto& [read, minimum] : kReaders) {
                // The vector starts out zeroed, so the last check fails if a reader uses the byte
                // left for the terminator.
                std::vector<char> buffer(static_cast<size_t>(minimum));
                ASSERT_TRUE((record->*read)(buffer.data(), minimum));
                ASSERT_NE(buffer.front(), '\0') << testing::PrintToString(text);
                ASSERT_EQ(buffer.back(), '\0') << testing::PrintToString(text);
            }
            record->destroy();
        }
    }
    EXPECT_GT(codePagesTried, 0);
}

TEST(BinaryBody, IsCopiedOnlyIfItsLengthIsValidAndFits) {
    // The lengths 513 and -1 are refused although the capacity would do, and an empty body is
    // refused for a negative capacity.
    const struct {
        int32_t length;
        int32_t capacity;
        bool copied;
    } cases[] = {{0, 512, true}, {512, 512, true},   {100, 100, true}, {100, 99, false},
                 {0, -1, false}, {513, 1024, false}, {-1, 512, false}};
    Record record;
    std::memset(record.binaryBody, 'b', 512);
    for (const auto& [length, capacity, copied] : cases) {
        SCOPED_TRACE(testing::Message() << length << " into " << capacity);
        record.binaryLength = length;
        std::vector<uint8_t> buffer(1024, '#');
        std::vector<uint8_t> expected = buffer;
        if (copied) std::fill_n(expected.begin(), length, 'b');

        // Goes in as the capacity and comes back as the length only on success: 100 into 99 leaves
        // 99. The two calls with a null argument must not change it either, since the third call
        // reads it.
        int32_t result = capacity;
        EXPECT_FALSE(record.copyBinaryBody(nullptr, &result));
        EXPECT_FALSE(record.copyBinaryBody(buffer.data(), nullptr));
        EXPECT_EQ(record.copyBinaryBody(buffer.data(), &result), copied);
        EXPECT_EQ(result, copied ? length : capacity);
        EXPECT_EQ(buffer, expected);
    }
}

// Sees what the core's optimised code leaves in the memory that it is about to free.
struct Remains final : CoreWatcher {
    void freeingCommand(const void* memory) override {
        bytes.assign(static_cast<const char*>(memory), sizeof(Record));
    }
    void freeingText(const void* memory) override { texts.push_back(memory); }

    std::string bytes;
    std::vector<const void*> texts;
};

TEST(RecordDestructor, FreesTheHeapTextsAndClearsAllButTheByteBlock) {
    Record* const record = coreCreateCommand(1);
    char* const start = reinterpret_cast<char*>(record);
    const auto offsetOf = [&](const void* field) {
        return static_cast<size_t>(static_cast<const char*>(field) - start);
    };
    // Leaves out the table pointer at the front, and comes before the heap texts are set because
    // it overwrites their pointers too.
    std::memset(start + sizeof(void*), '#', sizeof(Record) - sizeof(void*));
    record->messageText = coreCreateText("message");
    record->signalingText = coreCreateText("signaling");
    // The order counts: messageText has to be freed first, and each text exactly once.
    const std::vector<const void*> texts = {record->messageText, record->signalingText};

    std::string expected(sizeof(Record), '\0');
    expected.replace(offsetOf(record->binaryBody), 512 + 4, 512 + 4, '#');  // with its length
    expected.replace(offsetOf(&record->ringingFlag) + 1, 3, "###");         // the alignment gaps
    expected.replace(offsetOf(&record->voiceCount1) - 3, 3, "###");
    expected.replace(offsetOf(&record->dtmfTone), 4, "\xFF\xFF\xFF\xFF");

    Remains remains;
    coreWatch(&remains);
    record->destroy();
    // The watcher is a local, so the core must let go of it before the test returns.
    coreWatch(nullptr);

    EXPECT_EQ(remains.texts, texts);
    ASSERT_EQ(remains.bytes.size(), sizeof(Record));
    EXPECT_EQ(remains.bytes.substr(sizeof(void*)), expected.substr(sizeof(void*)));
}

}  // namespace
