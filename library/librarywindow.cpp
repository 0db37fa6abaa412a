// The library window's handlers. Every change goes to the store and is followed by a
// fresh read of the whole list; statements are built from fixed texts and quoted values.
#include "library/librarywindow.h"

#include "library/library.h"
#include "library/missingstore.h"
#include "library/storefault.h"
#include "text/numbers.h"
#include "ui/definition.h"

#include <algorithm>
#include <charconv>
#include <span>

namespace vantrel {

bool Library::faulted() {
    return tellstorefault(program_, store_);
}

bool Library::reopen(const Text& path) {
    store_.openstore(path);
    return !faulted();
}

bool Library::list(const Text& sql) {
    const std::int32_t result = store_.runquery(sql);
    if (faulted()) {
        return false;
    }
    state().recordset = result;
    listedquery_ = sql;
    return true;
}

Text Library::totalline() const {
    return "目前有"_t + inttext(program_.state().wordcount) + "条词语"_t;
}

std::int32_t Library::countrows() {
    const std::int32_t handle = state().recordset;
    std::int32_t count = 0;
    store_.firstrow(handle);
    while (!store_.pastlast(handle)) {
        store_.nextrow(handle);
        ++count;
    }
    return count;
}

namespace {

const Text& wordcolumn() {
    static const Text column = "词语"_t;
    return column;
}

std::span<const Text> listcolumns() {
    static const Text columns[] = {"ID", wordcolumn(), "字数"_t};
    return columns;
}

} // namespace

Rows Library::emptylist() {
    return Rows(listcolumns().size() + 1);
}

void Library::addlistrow(std::int32_t handle, Rows& rows, const Text& theme) {
    if (!store_.istext(handle, wordcolumn())) {
        kit().fatal(wordnottext());
    }
    Rows read(listcolumns().size());
    store_.readrows(handle, listcolumns(), read);
    // A row that cannot be read shows as empty cells.
    for (std::size_t column = 0; column < listcolumns().size(); ++column) {
        rows.add(read.cell(0, column));
    }
    rows.add(theme);
}

void Library::filllist(Window& window, std::vector<Text>* seen) {
    State& s = state();
    const std::int32_t handle = s.recordset;
    if (!store_.alltext(handle, wordcolumn())) {
        kit().fatal(wordnottext());
    }
    store_.firstrow(handle);
    // One fill of the whole list: the kit holds the rows.
    Rows rows(listcolumns().size());
    store_.readrows(handle, listcolumns(), rows);
    // Each word's theme as a fourth column; the filter keeps only the rows of its theme.
    const WordThemes themes = this->themes().wordthemes();
    // Each name is one object in themes, so its place among themes' names marks it listed.
    const std::span<const Text> names = themes.names();
    std::vector<char> listed(names.size());
    rows.addcolumn([&](std::size_t row) -> const Text* {
        const std::string_view id = rows.cell(row, 0);
        std::int32_t number = 0;
        std::from_chars(id.data(), id.data() + id.size(), number);
        const Text& theme = themes.of(number);
        if (seen && !theme.empty()) {
            listed[static_cast<std::size_t>(&theme - names.data())] = 1;
        }
        return filter_ && theme != *filter_ ? nullptr : &theme;
    });
    for (std::size_t at = 0; seen && at < names.size(); ++at) {
        if (listed[at]) {
            seen->push_back(names[at]);
        }
    }
    s.wordcount = static_cast<std::int32_t>(rows.size());
    lastquery_ = listedquery_;
    lastsearch_ = false;
    window.setrows("xinxi", std::move(rows));
    window.settext("tiaoshu", totalline());
}

void Library::clearinputs(Window& window) {
    window.settext("ciyu", "");
    window.settext("zishu", "");
}

namespace {

void message(Library& library, const char* text, Icon icon) {
    library.kit().message(fromutf8(text), "提示"_t, Buttons::ok, icon);
}

bool confirmdelete(Library& library, Answer preferred = Answer::ok) {
    return library.kit().message("确认删除"_t, "警告"_t, Buttons::okcancel, Icon::none,
                                 preferred) == Answer::ok;
}

// Re-opens the store at the path computed afresh, then lists with the query. Whether the file
// was sound.
bool reopenandquery(Library& library, const Text& query) {
    return library.reopen(library.program().storepath()) && library.list(query);
}

// Runs the change on the selected word's ID. An ID that is no whole number is refused like a
// statement the store rejects. Whether the change was made; nothing when the file was to blame
// (told).
template <typename Change> std::optional<bool> forselected(Library& library, const Change& change) {
    const std::optional<Text> id = bare_sql(library.state().selectedid);
    std::int32_t number = 0;
    if (!id || std::from_chars(id->data(), id->data() + id->size(), number).ec != std::errc()) {
        return false;
    }
    const bool ran = change(number);
    if (library.faulted()) {
        return std::nullopt;
    }
    return ran;
}

// The list when the window opens or after a change, the whole library queried: its rows give
// the themes of the theme box and the filter, with no second read of the library.
void refill(Library& library, Window& window) {
    std::vector<Text> themes;
    library.filllist(window, &themes);
    showthemes(library, window, std::move(themes));
}

void created(Library& library, Window& window) {
    State& s = library.state();
    s.dbpath = library.program().storepath();
    if (!library.program().services().files.exists(s.dbpath)) {
        stopformissingstore(library.program());
        return;
    }
    // A file that cannot be used is said so instead of being listed as an empty library, and
    // the window, with nothing it could do, closes.
    if (!library.reopen(s.dbpath) || !library.list("select * from ciyu order by ID desc")) {
        window.destroy();
        return;
    }
    refill(library, window);
}

// The word's length in characters: its bytes halved, as "%.13g" writes it.
void automaticcount(Window& window) {
    window.settext("zishu", realtext(static_cast<double>(window.text("ciyu").size()) / 2));
}

void selection(Library& library, Window& window) {
    // The selected row is looked up afresh for each of the three steps.
    const auto cell = [&window](int column) {
        const int row = window.selectedrow("xinxi");
        return row < 0 ? Text() : window.cell("xinxi", row, column);
    };
    library.state().selectedid = cell(0);
    window.settext("ciyu", cell(1));
    window.settext("zishu", cell(2));
    window.settext("zhuti", cell(3));
}

void search(Library& library, Window& window) {
    Text sql = "select * from ciyu where 1=1 ";
    const Text word = window.text("ciyu");
    const Text count = window.text("zishu");
    if (!word.empty()) {
        sql += "and 词语 like '%"_t + quoted_sql(word) + "%'";
    }
    if (!count.empty()) {
        sql += "and 字数 = '"_t + quoted_sql(count) + "'";
    }
    if (!library.list(sql)) {
        return;
    }
    library.filllist(window);
    library.lastsearch() = true;
    window.settext("tiaoshu", "查询到有"_t + inttext(library.state().wordcount) + "条词语"_t);
}

// Add and modify need a word and its count; either box empty is refused.
bool bothfilled(Library& library, const Text& word, const Text& count) {
    if (word.empty() || count.empty()) {
        message(library, "词语、字数不能为空！", Icon::stop);
        return false;
    }
    return true;
}

void add(Library& library, Window& window) {
    State& s = library.state();
    window.repaint();
    if (!library.list("select * from ciyu where 词语='"_t + quoted_sql(window.text("ciyu")) +
                      "'")) {
        return;
    }
    s.wordcount = library.countrows();
    if (s.wordcount >= 1) {
        message(library, "已经有这个词了！", Icon::stop);
        return;
    }
    const Text word = window.text("ciyu");
    const Text count = window.text("zishu");
    if (!bothfilled(library, word, count)) {
        return;
    }
    const std::optional<Text> theme = chosentheme(library, window);
    if (!theme) {
        return;
    }
    const bool inserted = library.themes().addword(word, count, *theme) != 0;
    if (library.faulted() || !reopenandquery(library, "select * from ciyu order by ID desc")) {
        return;
    }
    // A rejected insert is never reported as a success.
    if (inserted) {
        message(library, "添加成功！", Icon::information);
    } else {
        message(library, "添加失败！", Icon::stop);
    }
    library.clearinputs(window);
    window.repaint();
    refill(library, window);
    window.settext("tiaoshu", library.totalline());
}

void modify(Library& library, Window& window) {
    State& s = library.state();
    window.repaint();
    // With no word made current the statement would end in "where id=";
    // it is refused as delete refuses it, before the boxes are looked at.
    if (s.selectedid.empty()) {
        message(library, "请选择词语！", Icon::information);
        return;
    }
    const Text word = window.text("ciyu");
    const Text count = window.text("zishu");
    if (!bothfilled(library, word, count)) {
        return;
    }
    const std::optional<Text> theme = chosentheme(library, window);
    if (!theme) {
        return;
    }
    const std::optional<bool> updated = forselected(library, [&](std::int32_t id) {
        return library.themes().updateword(id, word, count, *theme);
    });
    if (!updated || !reopenandquery(library, "select * from ciyu order by id desc")) {
        return;
    }
    if (*updated) {
        message(library, "修改成功！", Icon::information);
    } else {
        message(library, "修改失败！", Icon::stop);
    }
    window.repaint();
    refill(library, window);
}

void remove(Library& library, Window& window) {
    State& s = library.state();
    if (s.selectedid.empty()) {
        message(library, "请选择词语！", Icon::information);
        return;
    }
    if (!confirmdelete(library)) {
        return;
    }
    window.repaint();
    const std::optional<bool> deleted =
        forselected(library, [&](std::int32_t id) { return library.themes().deleteword(id); });
    if (!deleted || !reopenandquery(library, "select * from ciyu")) {
        return;
    }
    // A deletion that did not happen is said, as a failed add or change is.
    if (!*deleted) {
        message(library, "删除失败！", Icon::stop);
    }
    library.clearinputs(window);
    window.repaint();
    refill(library, window);
    window.settext("tiaoshu", library.totalline());
}

void clearall(Library& library, Window& window) {
    // Every word goes: a hasty Enter keeps them.
    if (!confirmdelete(library, Answer::cancel)) {
        return;
    }
    window.repaint();
    library.themes().clearwords();
    if (library.faulted() || !reopenandquery(library, "select * from ciyu")) {
        return;
    }
    library.clearinputs(window);
    window.repaint();
    refill(library, window);
    window.settext("tiaoshu", library.totalline());
}

// Empties the theme box with the word and its count.
void emptyinputs(Library& library, Window& window) {
    library.clearinputs(window);
    window.settext("zhuti", "");
}

} // namespace

void openlibrary(Program& program) {
    // Lives as long as the window: openmodal returns once the window is gone.
    Library library(program);
    Library* l = &library;
    Handlers handlers;
    handlers.on("", Event::created, [l](Window& w) { created(*l, w); })
        .on("ciyu", Event::changed, [](Window& w) { automaticcount(w); })
        .on("xinxi", Event::currentchanged, [l](Window& w) { selection(*l, w); })
        .on("selectbtn", Event::clicked, [l](Window& w) { search(*l, w); })
        .on("zengjiabtn", Event::clicked, [l](Window& w) { add(*l, w); })
        .on("updatebtn", Event::clicked, [l](Window& w) { modify(*l, w); })
        .on("shanchbtn", Event::clicked, [l](Window& w) { remove(*l, w); })
        .on("按钮5", Event::clicked, [l](Window& w) { emptyinputs(*l, w); })
        .on("shaixuan", Event::itemchosen, [l](Window& w) { choosefilter(*l, w); })
        .on("daochu", Event::clicked, [l](Window& w) { exportlist(*l, w); })
        .on("qingkongall", Event::clicked, [l](Window& w) { clearall(*l, w); })
        .on("打开", Event::clicked, [l](Window& w) { choosefile(*l, w); })
        .on("daoru", Event::clicked, [l](Window& w) {
            importfile(*l, w);
            // The import lists its words as it stores them, whatever their theme: a filter
            // narrows the list again once it is done.
            if (l->filter() && l->list(l->lastquery())) {
                l->filllist(w);
            }
            showthemes(*l, w);
        });
    program.kit().openmodal(ui::librarywindow(), std::move(handlers));
}

} // namespace vantrel
