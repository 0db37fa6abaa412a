/*
 * Reads and writes the saved team match. The file is INI-like: a setup section read by
 * readsetupline and a play section read by readplayline. readmatch then checks the whole match
 * with sound, and any unreadable line or broken rule makes the file damaged instead of part of a
 * match. writematch writes the same layout with CRLF line ends. savematch writes after each change
 * and warns only once per run when writing fails. forgetmatch empties the file, which readmatch
 * takes as no match.
 */
#include "match/matchfile.h"

#include "game/norepeat.h"
#include "match/standings.h"
#include "text/numbers.h"
#include "text/paths.h"
#include "text/trimmed.h"

#include <algorithm>
#include <charconv>

namespace vantrel {

namespace {

Text matchfile(const Program& program) {
    return program.programfile("vantrel-match.ini");
}

// A comma-separated list of whole numbers from low to high; nothing when any is not one.
std::optional<std::vector<std::int64_t>> numbers(std::string_view text, std::int64_t low,
                                                 std::int64_t high) {
    // Empty text is an empty list, not a failure; "scores=" is how a team that has played no round
    // is stored.
    std::vector<std::int64_t> values;
    if (text.empty()) {
        return values;
    }
    while (true) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        std::int64_t value = 0;
        // from_chars skips no blanks and takes no partial item. For example, "3,x", "1,,2", "1,"
        // and " 1" all fail, and a value too big for int64 sets an error.
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        if (error != std::errc() || end != item.data() + item.size() || item.empty() ||
            item.front() == '+' || value < low || value > high) {
            return std::nullopt;
        }
        values.push_back(value);
        if (comma == std::string_view::npos) {
            return values;
        }
        // Tracing "4,7": the first item is "4", the comma is at 1, two bytes are dropped, and "7"
        // has no comma, so the list is [4,7].
        text.remove_prefix(comma + 1);
    }
}

// Values are already range-checked by numbers, so each fits the narrower type.
template <class T> std::vector<T> narrowed(const std::vector<std::int64_t>& values) {
    return std::vector<T>(values.begin(), values.end());
}

// For example, {3,0,5} gives "3,0,5" and an empty list gives empty text.
Text joined(const auto& values) {
    Text text;
    for (const auto value : values) {
        text += (text.empty() ? "" : ",") + inttext(static_cast<std::int64_t>(value));
    }
    return text;
}

constexpr std::int64_t maxscore = 9999;

enum class Section { none, setup, play };

// One line of the play section into the match; false when it is no part of one.
bool readplayline(std::string_view key, std::string_view value, Match& match) {
    if (key == "team") {
        // A team line opens a new team with no rounds and no adjustment; the scores and adjust
        // lines after it fill that team. More than maxteams teams makes the file damaged.
        match.teams.push_back({Text(value), {}, 0});
        return match.teams.size() <= maxteams;
    }
    if (key == "tiebreak") {
        // Tie-break teams are indexes into the team list. The entry is added even on failure, but
        // false makes the whole read fail anyway; at most 1000 tie-breaks are read.
        const auto teams = numbers(value, 0, maxteams - 1);
        match.tiebreaks.push_back(
            {teams ? narrowed<std::size_t>(*teams) : std::vector<std::size_t>{}, {}});
        return teams.has_value() && match.tiebreaks.size() <= 1000;
    }
    if (key == "drawn") {
        // Drawn ids start at 1.
        const auto ids = numbers(value, 1, INT32_MAX);
        match.deck.library = ids ? narrowed<std::int32_t>(*ids) : std::vector<std::int32_t>{};
        return ids.has_value();
    }
    if (key == "last") {
        const auto id = numbers(value, 0, INT32_MAX);
        // last must be exactly one number, and 0 is allowed.
        match.deck.last = id && id->size() == 1 ? static_cast<std::int32_t>(id->front()) : 0;
        return id && id->size() == 1;
    }
    if (key == "nexttheme") {
        match.theme = Text(value);
        // An empty theme is refused, which is why writematch leaves the line out when there is no
        // theme.
        return !value.empty();
    }
    // The rest belongs to the team or tie-break just named.
    if (key == "scores" && !match.teams.empty()) {
        // A scores line before any team line falls through to the final false and so makes the
        // file damaged.
        const auto scores = numbers(value, 0, maxscore);
        match.teams.back().rounds = scores ? narrowed<int>(*scores) : std::vector<int>{};
        return scores.has_value();
    }
    if (key == "adjust" && !match.teams.empty()) {
        const auto adjust = numbers(value, -maxscore, maxscore);
        match.teams.back().adjust =
            adjust && adjust->size() == 1 ? static_cast<int>(adjust->front()) : 0;
        return adjust && adjust->size() == 1;
    }
    if (key == "tiescores" && !match.tiebreaks.empty()) {
        const auto scores = numbers(value, 0, maxscore);
        match.tiebreaks.back().scores = scores ? narrowed<int>(*scores) : std::vector<int>{};
        return scores.has_value();
    }
    // Any other key, or a team or tie-break key before its owner, makes the file damaged.
    return false;
}

// Whether the match holds together: the setup's teams each once, the rounds played in the
// order the match plays them, tie-breaks only after the rounds and only the last one open.
bool sound(const Match& match) {
    const MatchSetup& setup = match.setup;
    // At least two teams are needed, exactly as many as the setup names, and a theme only in a
    // themed match.
    if (!soundsetup(setup) || setup.teams.size() < 2 || match.teams.size() != setup.teams.size() ||
        (!setup.themed && !match.theme.empty())) {
        return false;
    }
    for (const Team& team : match.teams) {
        // Each name must appear once in the setup and once among the teams, with no more rounds
        // than the setup plays.
        if (std::count(setup.teams.begin(), setup.teams.end(), team.name) != 1 ||
            std::count_if(match.teams.begin(), match.teams.end(),
                          [&](const Team& other) { return other.name == team.name; }) != 1 ||
            team.rounds.size() > static_cast<std::size_t>(setup.rounds)) {
            return false;
        }
    }
    // Played counts never rise along the order and differ by one at most.
    for (std::size_t at = 1; at < match.teams.size(); ++at) {
        const std::size_t before = match.teams[at - 1].rounds.size();
        const std::size_t mine = match.teams[at].rounds.size();
        // Counts 3,3,2 pass; 2,3 fails because the count rises; 3,1 fails because the step is two.
        // 3,2,1 passes pairwise but fails against the first team, which is two ahead.
        if (mine > before || before - mine > 1 || match.teams.front().rounds.size() - mine > 1) {
            return false;
        }
    }
    // Since counts never rise, the last team having all its rounds means every team has.
    const bool roundsdone =
        match.teams.back().rounds.size() == static_cast<std::size_t>(setup.rounds);
    for (std::size_t at = 0; at < match.tiebreaks.size(); ++at) {
        const Tiebreak& tiebreak = match.tiebreaks[at];
        const bool last = at + 1 == match.tiebreaks.size();
        // Comparing with less_equal makes is_sorted require strictly rising indexes, so "0,2"
        // passes and "2,0" or "1,1" fails. Only the last tie-break may have fewer scores than
        // teams.
        if (!roundsdone || tiebreak.teams.size() < 2 ||
            !std::is_sorted(tiebreak.teams.begin(), tiebreak.teams.end(), std::less_equal<>()) ||
            std::adjacent_find(tiebreak.teams.begin(), tiebreak.teams.end()) !=
                tiebreak.teams.end() ||
            tiebreak.teams.back() >= match.teams.size() ||
            tiebreak.scores.size() > tiebreak.teams.size() ||
            (!last && tiebreak.scores.size() != tiebreak.teams.size())) {
            return false;
        }
    }
    return true;
}

} // namespace

SavedMatch readmatch(std::string_view bytes) {
    // Emptied when the match ended: no match.
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return {};
    }
    const SavedMatch damaged{Saved::damaged, {}};
    // The size cap is checked before any parsing.
    if (bytes.size() > matchfilelimit) {
        return damaged;
    }
    Match match;
    // Cleared so that the teams come only from the file's own lines.
    match.setup.teams.clear();
    Section section = Section::none;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        const std::string_view line = trimmed(bytes.substr(0, end));
        // The last line is read even without a newline after it.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // Blank lines and lines starting with ';' are skipped, such as the header line writematch
        // puts first.
        if (line.empty() || line.front() == ';') {
            continue;
        }
        // A section header may come more than once; a key line before any header makes the file
        // damaged.
        if (line == "[match]" || line == "[play]") {
            section = line == "[match]" ? Section::setup : Section::play;
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || section == Section::none) {
            return damaged;
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (section == Section::setup ? !readsetupline(key, value, match.setup)
                                      : !readplayline(key, value, match)) {
            return damaged;
        }
    }
    // The rules across lines are checked only after every line is read.
    if (!sound(match)) {
        return damaged;
    }
    // The deck as it was left: its library is the words drawn in this round, none left, so
    // the next turn's library deals the rest.
    return {Saved::found, std::move(match)};
}

Bytes writematch(const Match& match) {
    Bytes bytes = "; Vantrel team match, saved after every change\r\n[match]\r\n" +
                  writesetuplines(match.setup) + "[play]\r\n";
    for (const Team& team : match.teams) {
        bytes += "team=" + team.name + "\r\nscores=" + joined(team.rounds) +
                 "\r\nadjust=" + inttext(team.adjust) + "\r\n";
    }
    for (const Tiebreak& tiebreak : match.tiebreaks) {
        bytes += "tiebreak=" + joined(tiebreak.teams) + "\r\ntiescores=" + joined(tiebreak.scores) +
                 "\r\n";
    }
    // drawn and last are always written; an empty deck gives "drawn=", which reads back as an
    // empty list.
    bytes +=
        "drawn=" + joined(drawnids(match.deck)) + "\r\nlast=" + inttext(match.deck.last) + "\r\n";
    if (!match.theme.empty()) {
        bytes += "nexttheme=" + match.theme + "\r\n";
    }
    return bytes;
}

SavedMatch loadmatch(Program& program) {
    Files& files = program.services().files;
    const Text path = matchfile(program);
    // A missing file is no match, while one that exists but cannot be read is damaged.
    if (!files.exists(path)) {
        return {};
    }
    const std::optional<Bytes> bytes = files.read(path);
    if (!bytes) {
        return {Saved::damaged, {}};
    }
    return readmatch(*bytes);
}

void savematch(Program& program, const Match& match) {
    // std::exchange sets the flag and returns its old value, so only the first failure in a run
    // shows the warning. The match goes on in memory either way.
    if (!program.services().files.write(matchfile(program), writematch(match)) &&
        !std::exchange(program.matchtold(), true)) {
        program.kit().message("分组比赛无法保存到文件，比赛在本次运行中继续：\n"_t +
                                  shownpath(matchfile(program)),
                              "警告"_t, Buttons::ok, Icon::stop);
    }
}

void forgetmatch(Program& program) {
    Files& files = program.services().files;
    if (files.exists(matchfile(program))) {
        // The file is emptied instead of removed; readmatch reads empty text as no match. A failed
        // write is not reported.
        files.write(matchfile(program), {});
    }
}

} // namespace vantrel
