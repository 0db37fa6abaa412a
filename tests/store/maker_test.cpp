// The library maker and its starter words.
#include "starterwords.h"
#include "store/librarymaker.h"
#include "store/wordstore.h"
#include "tests/support/scratch.h"

#include <cstdio>
#include <set>

namespace vantrel {
namespace {

using testing::directsql;
using testing::readbytes;
using testing::Scratch;
using testing::writebytes;

// The characters of a UTF-8 word; empty when it is not well-formed.
std::u32string characters(std::string_view utf8) {
    // Decodes only three-byte UTF-8 sequences, those with a lead byte from 0xE0 to 0xEF. For
    // example, E7 8C AB gives (7 << 12) | (0x0C << 6) | 0x2B = 0x732B. Any other lead byte makes
    // the whole result empty.
    std::u32string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto first = static_cast<unsigned char>(utf8[at]);
        // The bound check makes sure both following bytes exist, so a word cut short in its last
        // character is refused rather than read past its end.
        if (first >= 0xE0 && first < 0xF0 && at + 2 < utf8.size()) {
            out.push_back(((first & 0x0Fu) << 12) |
                          ((static_cast<unsigned char>(utf8[at + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(utf8[at + 2]) & 0x3Fu));
            at += 3;
        } else {
            // An empty result fails the test's one-to-four character check, so a malformed word is
            // reported instead of being skipped.
            return {};
        }
    }
    return out;
}

TEST(StarterWords, TheFileHoldsAtLeast600GoodWords) {
    const std::vector<std::string> words = parsewordlist(readbytes(VANTREL_WORDS_TXT));
    EXPECT_GE(words.size(), 600u);
    std::set<std::string> seen;
    for (const std::string& word : words) {
        const std::u32string chars = characters(word);
        EXPECT_GE(chars.size(), 1u) << word;
        EXPECT_LE(chars.size(), 4u) << word;
        for (const char32_t c : chars) {
            // Every character must be an ideograph, so a stray ASCII letter or punctuation mark
            // fails here as well as in the length check.
            EXPECT_TRUE(c >= 0x4E00 && c <= 0x9FFF) << word; // CJK unified ideographs
        }
        // Each of these ideographs is two bytes in GBK, so any other length in the converted text
        // means a character the program could not store as-is.
        EXPECT_EQ(fromutf8(word).size(), chars.size() * 2) << word << " is not GBK";
        // The set's insert returns false for a word it already holds, which flags a duplicate at
        // its second occurrence.
        EXPECT_TRUE(seen.insert(word).second) << word << " twice";
    }
}

TEST(StarterWords, EmbeddedListIsTheFile) {
    EXPECT_EQ(starterwordlist(), readbytes(VANTREL_WORDS_TXT));
}

TEST(WordList, Parsing) {
    // Lines starting with "#" are dropped, CRLF endings and surrounding blanks are trimmed, and
    // empty lines are skipped, leaving three words in file order.
    EXPECT_EQ(parsewordlist("# 动物\n猫\r\n  狗 \n\n#x\n大象"),
              (std::vector<std::string>{"猫", "狗", "大象"}));
    // Counts characters, not bytes: these three characters are nine bytes in UTF-8.
    EXPECT_EQ(charactercount("长颈鹿"), 3u);
}

// Theme lines give the words after them their theme; "#" alone ends it, and a "#" line too
// long for a theme (the list's own comments) is a comment.
TEST(WordList, ThemeLines) {
    // The first "#" line is too long to be a theme, so 猫 has none. "#  水果 " is trimmed to 水果, and
    // the bare "#" clears the theme for 桌子.
    const std::vector<ListedWord> words =
        parsethemedlist("# 这是一行说明而不是主题的名字\n猫\n# 动物\n狗\n#  水果 \n梨\n#\n桌子\n");
    std::vector<std::string> seen;
    for (const ListedWord& word : words) {
        seen.push_back(word.word + "|" + word.theme);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"猫|", "狗|动物", "梨|水果", "桌子|"}));
}

TEST(Maker, MakesALibraryTheStoreReads) {
    Scratch scratch;
    std::string error;
    const std::vector<std::string> words{"苹果", "长颈鹿", "猫"};
    ASSERT_TRUE(makelibrary(scratch.file("caici.mdb"), words, error)) << error;
    WordStore store;
    ASSERT_TRUE(store.openstore(scratch.programpath("caici.mdb")));
    // IDs follow the order of the list given to the maker, and 字数 holds each word's character
    // count as text, so the descending rows start at 猫.
    const std::int32_t handle = store.runquery("select * from ciyu order by ID desc");
    std::vector<std::string> rows;
    for (store.firstrow(handle); !store.pastlast(handle); store.nextrow(handle)) {
        rows.push_back(toutf8(valuetext(store.readcolumn(handle, "ID")) + " " +
                              std::get<Text>(store.readcolumn(handle, "词语"_t)) + " " +
                              std::get<Text>(store.readcolumn(handle, "字数"_t))));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"3 猫 1", "2 长颈鹿 3", "1 苹果 2"}));
    // The exact table definition is compared, column types included, as SQLite recorded it.
    EXPECT_EQ(
        directsql(scratch.file("caici.mdb"), "select sql from sqlite_master where name='ciyu'"),
        std::vector<std::string>{
            "CREATE TABLE ciyu(ID INTEGER PRIMARY KEY AUTOINCREMENT, 词语 TEXT, 字数 TEXT)"});
}

TEST(Maker, NeverReplacesAFile) {
    Scratch scratch;
    writebytes(scratch.file("caici.mdb"), "keep me");
    std::string error;
    // The refusal comes from the file's existence alone, even with no words to write.
    EXPECT_FALSE(makelibrary(scratch.file("caici.mdb"), {}, error));
    EXPECT_NE(error.find("already exists"), std::string::npos);
    EXPECT_EQ(readbytes(scratch.file("caici.mdb")), "keep me");
}

#ifndef _WIN32 // the tool and the sqlite3 command-line tool as a Linux shell runs them
// Returns the command's output followed by "exit N", so one comparison checks both output and
// status. If the pipe cannot be opened, the result is empty and matches no expectation.
std::string run(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, got);
        }
        output += "exit " + std::to_string(WEXITSTATUS(pclose(pipe)));
    }
    return output;
}

TEST(MakerTool, StarterLibraryReadsAsUtf8InTheSqliteCli) {
    Scratch scratch;
    const std::string folder = scratch.folder().string();
    // With 2>&1, error messages join the compared output. Given a folder, the tool creates
    // caici.mdb inside it.
    EXPECT_EQ(run(std::string(VANTREL_MAKELIB) + " " + folder + " 2>&1"),
              "made " + folder + "/caici.mdb with " +
                  std::to_string(parsewordlist(starterwordlist()).size()) + " words\nexit 0");
    // The sqlite3 command-line tool, knowing nothing of GBK, shows the words as they are.
    EXPECT_EQ(
        run("sqlite3 " + folder + "/caici.mdb \"select ID, 词语, 字数 from ciyu where ID <= 3\""),
        "1|猫|1\n2|狗|1\n3|猪|1\nexit 0");
    // The prefix match finds the word because it is stored as the same UTF-8 bytes the command
    // line passes.
    EXPECT_EQ(run("sqlite3 " + folder +
                  "/caici.mdb \"select 词语, 字数 from ciyu where 词语 like '长颈%'\""),
              "长颈鹿|3\nexit 0");
    // Every starter word has its theme, as the list's theme lines give them.
    EXPECT_EQ(run("sqlite3 " + folder +
                  "/caici.mdb \"select count(*), count(distinct z.主题) from ciyu c join zhuti z "
                  "on z.ID = c.ID; select z.主题 from zhuti z join ciyu c on c.ID = z.ID where "
                  "c.词语 in ('猫', '长颈鹿') group by z.主题\""),
              std::to_string(parsewordlist(starterwordlist()).size()) + "|21\n动物\nexit 0");
}

TEST(MakerTool, EmptyAndRefusals) {
    Scratch scratch;
    const std::string file = scratch.file("caici.mdb");
    // --empty makes a library with the table but no rows, which the count below confirms.
    EXPECT_EQ(run(std::string(VANTREL_MAKELIB) + " --empty " + file + " 2>&1"),
              "made " + file + " with 0 words\nexit 0");
    EXPECT_EQ(run("sqlite3 " + file + " \"select count(*) from ciyu\""), "0\nexit 0");
    // The bytes are kept so the refused second run can be shown to leave the file unchanged.
    const std::string before = readbytes(file);
    EXPECT_EQ(run(std::string(VANTREL_MAKELIB) + " " + file + " 2>&1"),
              "vantrel-makelib: " + file +
                  ": the file already exists; it is left as it is\nexit 1");
    EXPECT_EQ(readbytes(file), before);
    // With no arguments, only the presence of "usage" is checked, not the full text or exit
    // status.
    EXPECT_NE(run(std::string(VANTREL_MAKELIB) + " 2>&1").find("usage"), std::string::npos);
}

#endif

} // namespace
} // namespace vantrel
