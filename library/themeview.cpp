// The library window's themes: the theme box and the filter take their items from the
// library's themes, the filter narrows the list, and the export writes the listed words out.
#include "library/export.h"
#include "library/library.h"
#include "text/numbers.h"

#include <algorithm>

namespace vantrel {

namespace {

const Text& allthemes() {
    static const Text all = "全部主题"_t;
    return all;
}

} // namespace

void showthemes(Library& library, Window& window) {
    // A library whose themes cannot be read offers no theme but "未分类".
    const ThemeSummary summary = library.themes().summary().value_or(ThemeSummary{});
    std::vector<Text> names;
    for (const ThemeCount& each : summary.themes) {
        names.push_back(each.theme);
    }
    showthemes(library, window, std::move(names));
}

void showthemes(Library& library, Window& window, std::vector<Text> names) {
    // In the order of their bytes, as the store lists them.
    std::sort(names.begin(), names.end());
    window.setitems("zhuti", names);

    std::vector<Text> choices{allthemes()};
    choices.insert(choices.end(), names.begin(), names.end());
    choices.push_back(unthemedname());
    window.setitems("shaixuan", choices);
    // A filter whose theme has gone (its last word deleted or moved) shows every theme again.
    std::optional<Text>& filter = library.filter();
    if (filter && !filter->empty() &&
        std::find(names.begin(), names.end(), *filter) == names.end()) {
        filter.reset();
        window.settext("shaixuan", allthemes());
        if (library.list(library.lastquery())) {
            library.filllist(window);
        }
    }
}

void choosefilter(Library& library, Window& window) {
    const Text chosen = window.text("shaixuan");
    std::optional<Text>& filter = library.filter();
    if (chosen == allthemes()) {
        filter.reset();
    } else if (chosen == unthemedname()) {
        filter = Text();
    } else {
        filter = chosen;
    }
    // The list shows what it showed, the last search included, narrowed to the theme.
    const bool search = library.lastsearch();
    if (!library.list(library.lastquery())) {
        return;
    }
    library.filllist(window);
    if (search) {
        library.lastsearch() = true;
        window.settext("tiaoshu", "查询到有"_t + inttext(library.state().wordcount) + "条词语"_t);
    }
}

std::optional<Text> chosentheme(Library& library, Window& window) {
    const std::optional<Text> theme = themename(window.text("zhuti"));
    if (!theme) {
        library.kit().message("主题最多10个字，不能含有换行符！"_t, "提示"_t, Buttons::ok,
                              Icon::stop);
    }
    return theme;
}

void exportlist(Library& library, Window& window) {
    const int count = window.rowcount("xinxi");
    if (count == 0) {
        library.kit().message("列表中没有词语可以导出。"_t, "提示"_t, Buttons::ok,
                              Icon::information);
        return;
    }
    const std::optional<Text> path = window.choosefile("通用对话框2");
    if (!path) {
        return;
    }
    // The words as the list shows them: its filter and search applied.
    std::vector<ExportWord> words;
    words.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        words.push_back({window.cell("xinxi", row, 1), window.cell("xinxi", row, 3)});
    }
    exportwords(library.program(), *path, words);
}

} // namespace vantrel
