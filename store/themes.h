// The words' themes (主题): at most one a word, kept in the library file's own table
// zhuti(ID, 主题), keyed by the word's ID in ciyu. ciyu itself is never changed by them, so a
// library keeps working wherever it worked before. A library without zhuti has every word
// without a theme; so has one whose zhuti is damaged or foreign (not the two columns ID and
// 主题): such a table is read as empty and never written. A zhuti that can be read but not
// written (a read-only file) shows its themes, and no change to them is kept.
//
// Themes of words that are gone (deleted by a program that knows nothing of themes) count for
// nothing and are dropped before an import, so no new word finds a theme waiting under its ID.
//
// A word without a theme has the empty text for its theme everywhere in this interface; the
// host sees it as "未分类" (unthemedname()). A theme name is never empty.
#pragma once

#include "store/wordstore.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vantrel {

// What the host sees for a word without a theme: "未分类".
const Text& unthemedname();

// The most characters (not bytes) a theme name holds.
inline constexpr std::size_t maxthemelength = 10;

// The theme the host typed, as it is stored: blanks around it dropped; empty, or "未分类",
// gives the empty text (no theme). Nothing when the name is longer than maxthemelength
// characters or holds a control character (a line break would break an exported file).
std::optional<Text> themename(const Text& typed);

struct ThemeCount {
    Text theme; // never empty
    std::int32_t words = 0;
};

// The library's themes with their numbers of words, in the order of their names (GBK bytes:
// the pinyin order of the common characters), and the number of words without a theme.
struct ThemeSummary {
    std::vector<ThemeCount> themes;
    std::int32_t unthemed = 0;
};

// The theme of every word, for filling a list of any size: every distinct name is held once,
// and of() is an index into a table by ID where the IDs lie close together (as a library's
// do), a binary search otherwise.
class WordThemes {
  public:
    WordThemes() = default;
    // From each theme's IDs, in any order.
    explicit WordThemes(std::vector<std::pair<Text, std::vector<std::int32_t>>> themes);

    // The word's theme; the empty text for a word without one.
    const Text& of(std::int32_t id) const;
    bool empty() const { return names_.empty(); }
    // Every distinct name, each the very object that of() gives for its words.
    std::span<const Text> names() const { return text_; }

  private:
    std::vector<Text> text_;
    // By table: names_[id - first_] is 1 + the position of the ID's name in text_, 0 for none.
    // By search (ids_ not empty): names_[i] is the position of the name of ids_[i], ascending.
    std::int32_t first_ = 0;
    std::vector<std::int32_t> ids_;
    std::vector<std::uint32_t> names_;
};

// The themes of the open library. Every call works on the WordStore's open database and leaves
// the WordStore's latest result as it was. Where the file is to blame (damaged, locked) the
// WordStore's fault() says so afterwards, as after any of its own operations; a theme that
// cannot be written for any other reason (a foreign, damaged or read-only zhuti, no such word)
// is a plain false, with nothing changed. With such a zhuti the words still change as in a
// library without themes, and the table is left as it is.
class ThemeStore {
  public:
    explicit ThemeStore(WordStore& store) : store_(store) {}

    // Which themes the library has, counting only words that exist in ciyu (one grouped
    // query). Nothing when the file is to blame; an unusable zhuti gives no themes and every
    // word unthemed.
    std::optional<ThemeSummary> summary();

    // The theme of every word. Empty when the library has no usable zhuti.
    WordThemes wordthemes();

    // Gives the word its theme (the empty text takes it away), making zhuti the first time a
    // word gets a theme. The name must be as themename() gives it.
    bool settheme(std::int32_t id, const Text& theme);

    // The library window's changes with a theme, each in one transaction, so that a word and
    // its theme change together or not at all. The word and count are spliced into the
    // statements that the window sends without themes.
    //
    // Adds the word: its new ID, or 0 when nothing was stored.
    std::int32_t addword(const Text& word, const Text& count, const Text& theme);
    // Changes the word, its count and its theme.
    bool updateword(std::int32_t id, const Text& word, const Text& count, const Text& theme);
    // Deletes the word and its theme.
    bool deleteword(std::int32_t id);
    // Deletes every word and every theme ("清空数据"); an unusable zhuti is left alone.
    bool clearwords();

    // The IDs of the words whose theme is in the range, ascending, in one indexed query; the
    // empty text in the range stands for the words without a theme. Nothing when the file is
    // to blame. Without a usable zhuti every word is unthemed.
    std::optional<std::vector<std::int32_t>> rangeids(std::span<const Text> range);

  private:
    WordStore& store_;
};

} // namespace vantrel
