// The table of the words' themes, zhuti(ID, 主题), spoken to in SQL that both engines take
// (SQLite's and Access's), so that every engine keeps themes the same way. The changes run
// inside the caller's transaction.
#pragma once

#include "store/engine.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel::store {

// The statements that make zhuti, in UTF-8: its key is the word's ID (no number of its own),
// and 主题 is indexed, so that a game of one theme reads only that theme's IDs.
inline constexpr std::string_view themetablesql[] = {
    "create table zhuti(ID INTEGER PRIMARY KEY, 主题 VARCHAR(10))",
    "create index zhuti_zhuti on zhuti(主题)",
};

enum class ThemeTable {
    missing,  // no table zhuti: every word is without a theme
    ours,     // zhuti with its columns ID (a whole number) and 主题 (text)
    unusable, // some other table of that name, or a damaged one: read as empty, never written
};

// What zhuti is, from its columns alone (no row is read): a table whose rows are damaged is
// only found unusable when a statement fails on it. A table that cannot be read at all counts
// as missing: making it then fails, and nothing is written.
ThemeTable themetable(Database& database);

// Gives the word its theme (the empty text: none), replacing any it had; makes the table
// first when it is missing and the theme is not empty, and then sets table to ours. False
// when the theme cannot be written (an unusable table, a failing statement).
// fresh: the word has no theme row to replace (a word just stored, its strays dropped).
bool writetheme(Database& database, ThemeTable& table, std::int32_t id, const Text& theme,
                bool fresh = false);

// Adds the word through the import and gives it the theme, in the import's transaction: the
// stored row, or nothing when the word was not stored (the import tells why) or its theme
// could not be written (failure says why; the import must end). An unusable table takes no
// theme: the word is stored without one.
// The themes of gone words must have been dropped first (dropstrays): a new word's ID then
// has no theme row to replace.
std::optional<Snapshot> addthemed(Database& database, Import& import, ThemeTable& table,
                                  const Text& word, const Text& count, const Text& theme,
                                  Failure& failure);

// Takes the word's theme away (all themes without an ID); nothing to do unless the table is
// ours.
bool droptheme(Database& database, ThemeTable table, std::optional<std::int32_t> id);

// Takes away the themes whose words are gone (left by a program that deleted words without
// their themes), so that a new word that gets an old ID does not find a theme waiting.
bool dropstrays(Database& database, ThemeTable table);

// A theme with the IDs of its rows, in no particular order.
using ThemeRows = std::pair<Text, std::vector<std::int32_t>>;

// Every theme that rows have (not the empty one) with their IDs; nothing when the table cannot
// be read.
std::optional<std::vector<ThemeRows>> readthemes(Database& database);

// Each theme with the number of its words that exist in ciyu; nothing when the table cannot
// be read.
std::optional<std::vector<std::pair<Text, std::int32_t>>> countthemes(Database& database);

// The IDs of ciyu's words whose theme is in the range (the empty text: words without one),
// ascending; nothing when the query fails.
std::optional<std::vector<std::int32_t>> themedids(Database& database, std::span<const Text> range);

// A whole number read from the cell, as the store reads keys.
std::optional<std::int32_t> integerof(const Snapshot& snapshot, std::size_t row,
                                      std::size_t column);

} // namespace vantrel::store
