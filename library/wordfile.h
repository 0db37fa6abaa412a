// A word file as GBK lines, whatever encoding its editor saved it in: today's editors save
// UTF-8 (with or without a byte-order mark), some UTF-16; older ones GBK.
//
// The lines follow the rules of importlines.h in every encoding (line feeds, a carriage return
// before one, NUL skipped, Ctrl-Z ending the text), and each line comes out in GBK, so the word
// rules count it as any GBK word. Memory stays bounded whatever the size of the file or of its
// lines: the file is read twice (once to tell its encoding), a buffer at a time.
#pragma once

#include "library/importlines.h"

#include <memory>
#include <optional>
#include <streambuf>

namespace vantrel {

enum class WordEncoding { gbk, utf8, utf16le, utf16be };

// The encoding of a word file, from a pass over it from where it stands: a UTF-8 or UTF-16
// byte-order mark says so; else bytes that are UTF-8 throughout with at least one character
// beyond ASCII are UTF-8; anything else is GBK.
WordEncoding wordencoding(std::istream& in);

class WordLines {
  public:
    // Reads the whole file in its encoding, from its start (the stream must be seekable; one
    // that is not reads as GBK from where it stands).
    explicit WordLines(std::istream& in, std::size_t keep = 16);
    ~WordLines();

    WordEncoding encoding() const { return encoding_; }
    // The next line in GBK; false once the end of the text is reached. A line of another
    // encoding too long to be a word or a theme line whatever it holds (more than 64 bytes of
    // UTF-8, so more than 42 of GBK) gives its length in UTF-8, and whether its first
    // characters have GBK codes.
    bool next(ImportLine& line);

  private:
    WordEncoding encoding_ = WordEncoding::gbk;
    std::size_t keep_;
    std::unique_ptr<std::streambuf> decoded_; // a UTF-16 file's text as UTF-8
    std::unique_ptr<std::istream> text_;
    std::optional<ImportLines> lines_;
};

} // namespace vantrel
