// The word export ("导出词库"): words written to a text file that the import reads back with
// the same words and themes.
//
// The file is UTF-8 with a byte-order mark and CR LF line ends: first the words without a
// theme, then one block per theme, in the order of the theme names, each opened by the line
// "# " + theme; within a block the words keep the order they were given in. The file is
// written whole or not at all.
#pragma once

#include "program/program.h"
#include "text/text.h"

#include <cstdint>
#include <span>
#include <string>

namespace vantrel {

struct ExportWord {
    Text word;  // GBK
    Text theme; // GBK; empty: no theme
};

// What an export wrote and what it could not.
struct ExportCounts {
    std::int32_t written = 0;
    // Words the file cannot hold as words: one that begins with "#" would read as a theme
    // line, one with a line break as two lines. Left out.
    std::int32_t leftout = 0;
    // Words written that the import skips for their length (4 characters at most).
    std::int32_t toolong = 0;
};

// The file's bytes for the words.
std::string exporttext(std::span<const ExportWord> words, ExportCounts& counts);

// Writes the words to the file at path (the program's form of a path), replacing a file there,
// and tells the host what was written, or that the file could not be written, with its path
// (then no file, or the old file, is left as it was). Whether the file was written.
bool exportwords(Program& program, const Text& path, std::span<const ExportWord> words);

} // namespace vantrel
