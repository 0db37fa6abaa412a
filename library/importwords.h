// Storing an import's words: importword for each short line, all of them in one transaction,
// with the list on screen growing by each stored row instead of being read again.
#pragma once

#include "library/library.h"

#include <map>
#include <memory>
#include <vector>

namespace vantrel {

class ImportWords {
  public:
    ImportWords(Library& library, Window& window) : library_(library), window_(window) {}
    ImportWords(const ImportWords&) = delete;
    ImportWords& operator=(const ImportWords&) = delete;

    // Stores the word with its count and theme (empty: none) unless the library holds it;
    // false once the import has failed and must read no further line.
    bool importword(const Text& word, const Text& count, const Text& theme = {});
    // Makes the import lasting and shows the final list; on a failure, anywhere, the library
    // stays as it was, the list shows it and the operator is told. Afterwards recordset and
    // wordcount are those of the last line handed to importword: the list and its count when
    // that line reached the store, its duplicate check and the matches when it did not.
    // Whether the import lasted (also when it stored nothing).
    bool finish();

    // The words stored, by the theme they got (the empty text: none), in the order of the
    // themes' names, and the words left out because the library held them.
    const std::map<Text, std::int32_t>& stored() const { return stored_; }
    std::int32_t held() const { return held_; }
    // Whether words came with a theme that the library could not keep (its zhuti is some
    // other table, or damaged): they are stored without one.
    bool themeslost() const { return themeslost_; }

  private:
    enum class Last { none, stored, duplicate };

    // Puts the rows stored since the last frame at the top of the list and repaints, at most
    // once per frame unless forced.
    void paint(bool force);
    void fail(ImportFailure failure);

    Library& library_;
    Window& window_;
    std::unique_ptr<WordImport> import_;
    ImportFailure failure_ = ImportFailure::none;
    // Whether the list has been filled from the store during this import.
    bool listed_ = false;
    Rows pending_ = Library::emptylist();
    bool painted_ = false;
    std::uint32_t paintedat_ = 0;
    Last last_ = Last::none;
    Text lastword_;
    std::map<Text, std::int32_t> stored_;
    std::int32_t held_ = 0;
    bool themeslost_ = false;
};

// What the import tells the host at its end: the words stored, by theme, then those the
// library held already and the lines skipped.
Text importsummary(const ImportWords& words, std::int32_t skipped);

} // namespace vantrel
