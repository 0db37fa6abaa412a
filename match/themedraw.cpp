/*
 * Draws a turn's theme by lot from the themes rangethemes gives for the match's range, leaving out
 * the theme drawn last while another one remains.
 */
#include "match/themedraw.h"

#include "game/rangechoice.h"
#include "game/worddraw.h"

namespace vantrel {

void drawtheme(Program& program, Match& match) {
    if (!match.setup.themed) {
        match.theme.clear();
        return;
    }
    std::vector<ThemeCount> themes = rangethemes(librarythemes(program), match.setup.range);
    // A lone theme is kept even when it was drawn last, so this step never empties the list.
    if (themes.size() > 1) {
        std::erase_if(themes, [&](const ThemeCount& each) { return each.theme == match.theme; });
    }
    if (themes.empty()) {
        match.theme.clear();
        return;
    }
    reseed(program);
    const int last = static_cast<int>(themes.size()) - 1;
    match.theme =
        themes[static_cast<std::size_t>(program.services().random.between(0, last))].theme;
}

} // namespace vantrel
