/*
 * Builds the fanwei list that picks the range and reads it back. librarythemes opens its own
 * connection to the library to get a ThemeSummary. showrange lays the summary out as rows, with 全部
 * at row 0, and ticks the given range. rangeticked is called after a tick changes: it reads the
 * rows back into a range and resets the ticks. Row N (N of 1 or more) holds shown[N − 1], and
 * column 0 holds the theme's name.
 */
#include "game/rangechoice.h"

#include "store/themes.h"
#include "text/numbers.h"

#include <algorithm>

namespace vantrel {

ThemeSummary librarythemes(Program& program) {
    const Text path = program.storepath();
    // With no library file there is nothing to open: an empty summary.
    if (!program.services().files.exists(path)) {
        return {};
    }
    WordStore store(program.storewait());
    store.openstore(path);
    if (store.fault() != StoreFault::none) {
        return {};
    }
    // A summary that cannot be read counts as no themes at all.
    return ThemeStore(store).summary().value_or(ThemeSummary{});
}

std::vector<ThemeCount> rangethemes(const ThemeSummary& summary, const std::vector<Text>& range) {
    std::vector<ThemeCount> all = summary.themes;
    all.push_back({unthemedname(), summary.unthemed});
    std::vector<ThemeCount> found;
    for (const ThemeCount& each : all) {
        const bool chosen =
            range.empty() || std::find(range.begin(), range.end(), each.theme) != range.end();
        // Themes without words are left out, even when chosen.
        if (chosen && each.words > 0) {
            found.push_back(each);
        }
    }
    return found;
}

void showrange(Program& program, Window& options, const std::vector<Text>& range) {
    const ThemeSummary summary = librarythemes(program);
    Rows rows(2);
    const auto row = [&rows](const Text& theme, std::int32_t words) {
        rows.add(theme);
        rows.add(inttext(words));
    };
    std::int32_t total = summary.unthemed;
    for (const ThemeCount& each : summary.themes) {
        total += each.words;
    }
    row("全部"_t, total);
    std::vector<Text> shown;
    for (const ThemeCount& each : summary.themes) {
        row(each.theme, each.words);
        shown.push_back(each.theme);
    }
    const bool unthemedchosen =
        std::find(range.begin(), range.end(), unthemedname()) != range.end();
    // 未分类 gets a row only when it has words or is in the range.
    if (summary.unthemed > 0 || unthemedchosen) {
        row(unthemedname(), summary.unthemed);
        shown.push_back(unthemedname());
    }
    // A chosen theme the library no longer has stays in view, so the host can clear it.
    for (const Text& theme : range) {
        if (std::find(shown.begin(), shown.end(), theme) == shown.end()) {
            row(theme, 0);
            shown.push_back(theme);
        }
    }
    options.setrows("fanwei", std::move(rows));
    // Row 0 is ticked exactly when the range is empty; row at + 1 belongs to shown[at].
    options.settick("fanwei", 0, range.empty());
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const bool chosen = std::find(range.begin(), range.end(), shown[at]) != range.end();
        options.settick("fanwei", static_cast<int>(at) + 1, chosen);
    }
}

std::vector<Text> rangeticked(Window& options, const std::vector<Text>& before) {
    const int count = options.rowcount("fanwei");
    std::vector<Text> range;
    // 全部 ticked anew clears the themes; a theme ticked anew clears 全部.
    const bool allnow = options.ticked("fanwei", 0) && !before.empty();
    if (!allnow) {
        for (int row = 1; row < count; ++row) {
            if (options.ticked("fanwei", row)) {
                range.push_back(options.cell("fanwei", row, 0));
            }
        }
    }
    for (int row = 1; row < count; ++row) {
        options.settick("fanwei", row, !allnow && options.ticked("fanwei", row));
    }
    // No theme ticked is the whole library again.
    options.settick("fanwei", 0, range.empty());
    return range;
}

} // namespace vantrel
