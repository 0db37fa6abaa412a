// What the library window's handlers share and the word import uses:
// the window's word store connection and the procedures filllist and clearinputs.
#pragma once

#include "program/program.h"
#include "store/sqltext.h"
#include "store/themes.h"
#include "store/wordstore.h"

#include <optional>

namespace vantrel {

class Library {
  public:
    explicit Library(Program& program) : program_(program), store_(program.storewait()) {}

    Program& program() { return program_; }
    State& state() { return program_.state(); }
    Kit& kit() { return program_.kit(); }
    // The window's connection, 外部数据库1.
    WordStore& store() { return store_; }

    // The themes of the window's library.
    ThemeStore themes() { return ThemeStore(store_); }
    // The theme filter's choice: nothing for every theme (全部主题), the empty text for the
    // words without one (未分类), or a theme's name. Every fill of the list applies it.
    std::optional<Text>& filter() { return filter_; }
    // The query the list was last filled from, and whether it was a search (found line).
    Text& lastquery() { return lastquery_; }
    bool& lastsearch() { return lastsearch_; }

    // Rebuilds xinxi from recordset, with each word's theme and the theme filter applied,
    // sets wordcount and writes the total line. The themes of the listed words go into
    // themes, when given, each once.
    void filllist(Window& window, std::vector<Text>* themes = nullptr);
    // No rows yet, as wide as the list (the theme its last column).
    static Rows emptylist();
    // Adds the list's row for the result's current row to rows: ID, 词语, 字数 as texts, and
    // the theme. A 词语 that is not text ends the program.
    void addlistrow(std::int32_t handle, Rows& rows, const Text& theme = {});
    // Empties ciyu, then zishu (the automatic count runs in between).
    void clearinputs(Window& window);
    // "目前有" + wordcount + "条词语".
    Text totalline() const;
    // Rows of recordset, counted from its first row.
    std::int32_t countrows();
    // Whether the store's last operation failed because of the file; the host has then been
    // told, and the handler stops with the window as it is.
    bool faulted();
    // Opens the store at the path; false when the file is to blame (told, as faulted()).
    bool reopen(const Text& path);
    // Runs the query, whose result becomes recordset; false when the file is to blame (told,
    // and recordset and the list on screen stay).
    bool list(const Text& sql);

  private:
    Program& program_;
    WordStore store_;
    std::optional<Text> filter_;
    Text listedquery_; // recordset's query
    Text lastquery_;
    bool lastsearch_ = false;
};

// The themes' part of the window: the theme box's and the filter's items from the library's
// themes, the filter chosen, the export to a file, bound to shaixuan and daochu.
void showthemes(Library& library, Window& window);
// The same with the themes' names known: the window's first list holds every word, and so
// every theme in use.
void showthemes(Library& library, Window& window, std::vector<Text> names);
void choosefilter(Library& library, Window& window);
void exportlist(Library& library, Window& window);
// The theme the host gave in zhuti, as the store keeps it; nothing (told) when it cannot be one.
std::optional<Text> chosentheme(Library& library, Window& window);

// The import, bound to 打开 and daoru.
void choosefile(Library& library, Window& window);
void importfile(Library& library, Window& window);

} // namespace vantrel
