/*
 * Runs the match setup window. Teams are added, renamed and removed, and the drop-downs set
 * rounds, turn length, skips, order and themes, all on one MatchSetup shared by the handlers. Each
 * change goes through keep, which stores the setup in the program's options and redraws the
 * window, so the next setup starts where this one stopped. Starting requires two teams, a word in
 * the library and a word in the chosen range. It then builds the match with newmatch, draws its
 * first theme and closes the window, and opensetup returns that match or nothing.
 */
#include "match/setupwindow.h"

#include "game/rangechoice.h"
#include "game/worddraw.h"
#include "library/missingstore.h"
#include "library/storefault.h"
#include "match/standings.h"
#include "match/themedraw.h"
#include "store/wordstore.h"
#include "text/numbers.h"

#include <algorithm>
#include <memory>

namespace vantrel {

namespace {

void tell(Program& program, const Text& text) {
    program.kit().message(text, "提示"_t, Buttons::ok, Icon::information);
}

// The trimmed name, or nothing after telling the host why it cannot be a team's. other is the
// team being renamed, which may keep its own name.
std::optional<Text> acceptname(Program& program, const MatchSetup& setup, Window& window,
                               std::optional<std::size_t> other) {
    // The name is trimmed before any test, so " A " and "A" count as the same team.
    const Text name(trimname(window.text("duiming")));
    switch (checkname(name)) {
    case NameFault::empty:
        tell(program, "请输入队名。"_t);
        return std::nullopt;
    case NameFault::toolong:
        tell(program, "队名最多10个字。"_t);
        return std::nullopt;
    case NameFault::unwritable:
        tell(program, "队名中有无法写入猜词记录的字符。"_t);
        return std::nullopt;
    case NameFault::none:
        break;
    }
    for (std::size_t at = 0; at < setup.teams.size(); ++at) {
        // When adding, other is empty and never equals at, so every equal name is refused.
        if (setup.teams[at] == name && at != other) {
            tell(program, "已经有这个队名了！"_t);
            return std::nullopt;
        }
    }
    return name;
}

void showteams(const MatchSetup& setup, Window& window) {
    // A single column holding the team names in list order, which is the playing order when it is
    // not drawn.
    Rows rows(1);
    for (const Text& team : setup.teams) {
        rows.add(team);
    }
    window.setrows("duiwu", std::move(rows));
}

Text skipstext(int skips) {
    return skips == unlimitedskips ? "不限"_t : inttext(skips) + "次"_t;
}

void showsettings(const MatchSetup& setup, Window& window) {
    showteams(setup, window);
    window.settext("lunshu", inttext(setup.rounds));
    window.settext("shichang", lengthtext(setup.seconds));
    window.settext("tiaoguo", skipstext(setup.skips));
    window.settext("shunxu", setup.drawn ? "抽签决定"_t : "按列表顺序"_t);
    window.settext("chouzhuti", setup.themed ? "开"_t : "关"_t);
}

// The picked team, or nothing after asking the host to pick one.
std::optional<std::size_t> pickedteam(Program& program, Window& window) {
    const int row = window.selectedrow("duiwu");
    if (row < 0) {
        tell(program, "请先选择一个队。"_t);
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

// Whether the library has a word to play with; the host has been told when not, as a game
// tells him. A missing library ends the program.
bool librarywords(Program& program) {
    if (!program.services().files.exists(program.storepath())) {
        stopformissingstore(program);
        return false;
    }
    WordStore store(program.storewait());
    store.openstore(program.storepath());
    // The query runs only when the store opened without a fault; otherwise result stays 0. A true
    // answer from tellstorefault stops the start.
    const std::int32_t result =
        store.fault() == StoreFault::none ? store.runquery("select ID from ciyu") : 0;
    if (tellstorefault(program, store)) {
        return false;
    }
    // When the query's result is already pastlast, the host is told the library has no words yet.
    if (store.pastlast(result)) {
        tell(program, "词库中还没有词语，请先在“管理词库”中添加词语。"_t);
        return false;
    }
    return true;
}

// A setting's drop-down: the value of the item picked, by the item's place in the list.
struct Setting {
    std::string_view combo;
    // set gets the index of the chosen item in the combo's own item list, so each function must
    // match the order of items in the window definition.
    void (*set)(MatchSetup& setup, std::size_t item);
};

// Item n maps as follows: rounds n+1; seconds turnlengths[n]; skips n-1, so item 0 gives -1 and
// item 3 gives 2; drawn order for item 0 only; themes on for item 1 only.
const Setting settings[] = {
    {"lunshu",
     [](MatchSetup& setup, std::size_t item) { setup.rounds = static_cast<int>(item) + 1; }},
    {"shichang", [](MatchSetup& setup, std::size_t item) { setup.seconds = turnlengths[item]; }},
    {"tiaoguo",
     [](MatchSetup& setup, std::size_t item) { setup.skips = static_cast<int>(item) - 1; }},
    {"shunxu", [](MatchSetup& setup, std::size_t item) { setup.drawn = item == 0; }},
    {"chouzhuti", [](MatchSetup& setup, std::size_t item) { setup.themed = item == 1; }},
};

// Whether the match's range has a word; the host has been told when not.
bool rangewords(Program& program, const MatchSetup& setup) {
    // An empty range passes, relying on librarywords having found a word; otherwise rangethemes
    // must keep at least one of the library's themes.
    if (setup.range.empty() || !rangethemes(librarythemes(program), setup.range).empty()) {
        return true;
    }
    tell(program, "出题范围中没有词语，请另选出题范围。"_t);
    return false;
}

} // namespace

std::optional<Match> opensetup(Program& program) {
    // The setup and the result are shared_ptrs so every handler copy works on the same objects,
    // starting from the last kept setup.
    const auto setup = std::make_shared<MatchSetup>(program.options().match);
    const auto started = std::make_shared<std::optional<Match>>();
    // Every change is kept at once, as the options are: the next setup starts from it.
    const auto keep = [&program, setup](Window& window) {
        program.setmatchsetup(*setup);
        showsettings(*setup, window);
    };
    Handlers handlers;
    handlers
        .on("", Event::created,
            [&program, setup](Window& window) {
                showsettings(*setup, window);
                showrange(program, window, setup->range);
            })
        .on("fanwei", Event::toggled,
            [setup, keep](Window& window) {
                // keep runs only on a real change of the ticked range, not on every toggle event.
                std::vector<Text> range = rangeticked(window, setup->range);
                if (range != setup->range) {
                    setup->range = std::move(range);
                    keep(window);
                }
            })
        .on("duiwu", Event::currentchanged,
            [setup](Window& window) {
                const int row = window.selectedrow("duiwu");
                if (row >= 0) {
                    // Picking a row copies its name into the edit box, ready to be renamed.
                    window.settext("duiming", setup->teams[static_cast<std::size_t>(row)]);
                }
            })
        .on("tianjiabtn", Event::clicked,
            [&program, setup, keep](Window& window) {
                const std::optional<Text> name = acceptname(program, *setup, window, std::nullopt);
                if (!name) {
                    return;
                }
                // The name is tested before the count, so a bad name is reported first even when
                // the list is full.
                if (setup->teams.size() >= maxteams) {
                    tell(program, "最多可以有8个队。"_t);
                    return;
                }
                setup->teams.push_back(*name);
                keep(window);
                window.settext("duiming", {});
            })
        .on("gaimingbtn", Event::clicked,
            [&program, setup, keep](Window& window) {
                const std::optional<std::size_t> team = pickedteam(program, window);
                if (!team) {
                    return;
                }
                if (const std::optional<Text> name = acceptname(program, *setup, window, team)) {
                    setup->teams[*team] = *name;
                    keep(window);
                }
            })
        .on("shanchubtn", Event::clicked,
            [&program, setup, keep](Window& window) {
                if (const std::optional<std::size_t> team = pickedteam(program, window)) {
                    setup->teams.erase(setup->teams.begin() + static_cast<long>(*team));
                    keep(window);
                }
            })
        .on("kaishibtn", Event::clicked,
            [&program, setup, started](Window& window) {
                if (setup->teams.size() < 2) {
                    tell(program, "请至少添加两个队。"_t);
                    return;
                }
                // The range is checked only once the library is known to have a word.
                if (!librarywords(program) || !rangewords(program, *setup)) {
                    return;
                }
                // reseed runs just before newmatch draws the playing order from
                // program.services().random.
                reseed(program);
                *started = newmatch(*setup, program.services().random);
                // The first theme is drawn before the window closes, so the match comes back ready
                // to be saved and played.
                drawtheme(program, **started);
                window.destroy();
            })
        .on("quxiaobtn", Event::clicked, [](Window& window) { window.destroy(); });
    for (const Setting& setting : settings) {
        handlers.on(setting.combo, Event::itemchosen, [&setting, setup, keep](Window& window) {
            // The combo's items are read from the window definition, and the chosen text is
            // matched back to its index by comparing each item after fromutf8.
            const ui::Control* combo = ui::findcontrol(window.definition(), setting.combo);
            const Text chosen = window.text(setting.combo);
            const auto item =
                std::find_if(combo->items.begin(), combo->items.end(),
                             [&](std::string_view each) { return fromutf8(each) == chosen; });
            if (item != combo->items.end()) {
                setting.set(*setup, static_cast<std::size_t>(item - combo->items.begin()));
                keep(window);
            }
        });
    }
    program.kit().openmodal(ui::matchwindow(), std::move(handlers));
    // started is filled only by 开始; any other close leaves it empty, so the caller gets no match.
    return std::move(*started);
}

} // namespace vantrel
