// The import file's lines, read a buffer at a time so that memory stays bounded
// whatever the size of the file or of its lines.
//
// - A line ends at a line feed (consumed); then one carriage return at its end is dropped.
// - A byte of 128 or more takes the byte after it along as one double-byte character, so that
//   second byte never ends a line (whatever its value).
// - Nothing is converted or trimmed; an empty line gives an empty text; a file that ends with a
//   line feed gives no extra empty line, and an empty file gives no line.
// - Bytes 0 and 26 (the import must always end):
//   26 (Ctrl-Z, the old end-of-file mark of text files) ends the text where it stands: the
//     line before it is the last line, and nothing after it is read.
//   0 is skipped, as if it were not in the file: it neither ends a line nor counts towards its
//     length.
//   Either byte as the second byte of a double-byte character is just that second byte.
#pragma once

#include "text/text.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

namespace vantrel {

struct ImportLine {
    // The line, or its first `keep` bytes when it is longer.
    Text text;
    // The line's whole length in bytes.
    std::uint64_t length = 0;
    // False when the line holds a character that GBK has no code for (a word file in another
    // encoding, wordfile.h): no word can hold it.
    bool gbk = true;
};

class ImportLines {
  public:
    // Lines longer than keep bytes are counted but not kept whole. doublebyte: GBK text, where
    // a byte of 128 or more takes the next one along; UTF-8 has no such pairs.
    explicit ImportLines(std::istream& in, std::size_t keep = 16, bool doublebyte = true)
        : in_(in), keep_(keep), doublebyte_(doublebyte) {}

    // The next line; false once the end of the text is reached.
    bool next(ImportLine& line);

  private:
    // The next byte, or -1 at the end of the file.
    int get();
    int peek();

    std::istream& in_;
    std::size_t keep_;
    bool doublebyte_;
    std::vector<char> buffer_ = std::vector<char>(64 * 1024);
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

// A theme line of an import file: "#" and a theme's name (blanks around it dropped), which
// the words after it get, until the next theme line. "#" alone, or with blanks, or with
// "未分类", ends the theme. A "#" line whose name is no theme's (too long, a control character)
// is a comment and leaves the theme as it was.
inline constexpr std::size_t themelinelength = 64; // bytes kept of a line: any theme line fits
bool isthemeline(const ImportLine& line);
// The line's theme (the empty text: none), or nothing for a comment; only for a theme line.
std::optional<Text> themeline(const ImportLine& line);

} // namespace vantrel
