// Word files as today's editors save them: each encoding gives the same GBK lines.
#include "library/wordfile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantrel {
namespace {

// One decoded file: the encoding that WordLines detected, plus two parallel vectors with one entry
// per line that next returned.
struct Read {
    WordEncoding encoding;
    std::vector<std::string> lines; // UTF-8; "!" for a line GBK cannot hold
    std::vector<std::uint64_t> lengths;
};

// Runs the bytes through WordLines, passing keep on unchanged. Each kept line is turned back into
// UTF-8 so it can be compared with literals, and its length is recorded alongside. With the
// default keep of 16, the 70000-character line further down comes back as eight 苹, which is 16 GBK
// bytes.
Read read(const std::string& bytes, std::size_t keep = 16) {
    std::istringstream in(bytes);
    WordLines reader(in, keep);
    Read out{reader.encoding(), {}, {}};
    ImportLine line;
    while (reader.next(line)) {
        out.lines.push_back(line.gbk ? toutf8(line.text) : "!");
        out.lengths.push_back(line.length);
    }
    return out;
}

// Writes each code unit as two bytes in the chosen order and adds no byte-order mark, so callers
// prepend their own. For example, 'a' (0x0061) becomes 0x00 0x61 when big and 0x61 0x00 when not.
std::string utf16(const std::u16string& text, bool big) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += big ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

using Lines = std::vector<std::string>;

TEST(WordFile, EveryEncodingGivesTheSameGbkLines) {
    const std::string words = "苹果\r\n梨 x\n\r\n一二三四五\n";
    const std::u16string words16 = u"苹果\r\n梨 x\n\r\n一二三四五\n";
    const Lines expected{"苹果", "梨 x", "", "一二三四五"};
    // Lengths count GBK bytes: "梨 x" is 2+1+1 = 4. CRLF and LF both end a line, and the final
    // newline adds no empty line.
    const std::vector<std::uint64_t> lengths{4, 4, 0, 10};
    struct Case {
        const char* name;
        std::string bytes;
        WordEncoding encoding;
    };
    const Case cases[] = {
        {"GBK", fromutf8(words), WordEncoding::gbk},
        {"UTF-8", words, WordEncoding::utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + words, WordEncoding::utf8},
        {"UTF-16 little-endian", "\xFF\xFE" + utf16(words16, false), WordEncoding::utf16le},
        {"UTF-16 big-endian", "\xFE\xFF" + utf16(words16, true), WordEncoding::utf16be},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const Read got = read(each.bytes);
        EXPECT_EQ(got.encoding, each.encoding);
        EXPECT_EQ(got.lines, expected);
        EXPECT_EQ(got.lengths, lengths);
    }
}

TEST(WordFile, WhatIsNotUtf8ThroughoutIsGbk) {
    struct Case {
        const char* name;
        std::string bytes;
        WordEncoding encoding;
    };
    const Case cases[] = {
        {"ASCII alone", "abc\n", WordEncoding::gbk},
        {"one ill-formed byte late in the file", std::string(100000, 'a') + "\n苹果\n\xFF\n",
         WordEncoding::gbk},
        {"overlong slash", "\xC0\xAF\n", WordEncoding::gbk},
        {"encoded surrogate", "\xED\xA0\x80\n", WordEncoding::gbk},
        {"cut off at the end", "苹果\n\xE8\x8B", WordEncoding::gbk},
        // A character split by the detection's buffer is still one character.
        {"character across buffers", std::string(65535, 'a') + "苹果\n", WordEncoding::utf8},
        {"empty", "", WordEncoding::gbk},
    };
    // wordencoding reads a stream by itself, without WordLines. ASCII alone and empty input both
    // count as GBK.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::istringstream in(each.bytes);
        EXPECT_EQ(wordencoding(in), each.encoding);
    }
}

TEST(WordFile, ALineWithACharacterGbkLacksIsMarked) {
    // 😀 is outside GBK, as are Korean letters; a BOM'd file's ill-formed byte is no character.
    EXPECT_EQ(read("苹果\n😀\n한\nok\n").lines, (Lines{"苹果", "!", "!", "ok"}));
    // The surrogate pair for U+1F600 and the lone 0xD800 before 'x' each mark their line. The last
    // line, "ok", has no newline and is still returned.
    EXPECT_EQ(read("\xFF\xFE" + utf16(u"\U0001F600\n\xD800x\nok", false)).lines,
              (Lines{"!", "!", "ok"}));
    // The ill-formed byte marks only its own line. The next line is still read as UTF-8.
    EXPECT_EQ(read("\xEF\xBB\xBF"
                   "a\xFF\nb\n")
                  .lines,
              (Lines{"!", "b"}));
}

TEST(WordFile, NulCtrlZAndCarriageReturnsAsInGbk) {
    // sizeof minus one drops only the terminating NUL and keeps the embedded ones. The expected
    // result shows that NULs vanish inside a line and that Ctrl-Z ends the file, so "x" and "y"
    // never appear. The literal is split after \x1a so that "x" is not read as another hex digit.
    static const char nulandctrlz[] = "苹\0果\n\0\n梨\x1a"
                                      "x\ny\n";
    EXPECT_EQ(read(std::string(nulandctrlz, sizeof nulandctrlz - 1)).lines,
              (Lines{"苹果", "", "梨"}));
    // A lone CR stays inside the line, while CRLF ends it. Ctrl-Z stops reading before "c". The
    // split literal keeps 'c' from becoming a hex digit of \x1a.
    EXPECT_EQ(read("\xFF\xFE" + utf16(u"a\rb\r\n\x1a"
                                      u"c\n",
                                      false))
                  .lines,
              (Lines{"a\rb"}));
}

TEST(WordFile, LinesTooLongForAWordStayTooLong) {
    // Nine euro signs are 27 bytes of UTF-8 but 9 of GBK: a word. Ten are too long.
    EXPECT_EQ(read("€€€€€€€€€\n€€€€€€€€€€\n").lengths, (std::vector<std::uint64_t>{9, 10}));
    // Longer than every buffer, with characters split at each one's edge.
    std::string line;
    std::u16string line16;
    // 70000 characters are 140000 GBK bytes, or 140000 bytes of UTF-16.
    for (int i = 0; i < 70000; ++i) {
        line += "苹";
        line16 += u"苹";
    }
    for (const std::string& bytes :
         {line + "\r\n梨\n", "\xFE\xFF" + utf16(line16 + u"\U0001F600\n梨", true)}) {
        const Read got = read(bytes);
        EXPECT_EQ(got.lines, (Lines{"苹苹苹苹苹苹苹苹", "梨"}));
        ASSERT_EQ(got.lengths.size(), 2u);
        // Only at least 10 is required here, not the exact count.
        EXPECT_GE(got.lengths[0], 10u);
        EXPECT_EQ(got.lengths[1], 2u);
    }
}

} // namespace
} // namespace vantrel
