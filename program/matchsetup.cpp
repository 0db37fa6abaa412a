/*
 * Checks and formats a team match's setup and moves it to and from the key=value lines of its ini
 * section. readsetupline takes one line at a time and writesetuplines writes the keys back. Single
 * lines cannot see duplicate names, so soundsetup checks the teams as a whole once the file has
 * been read. Name lengths are counted in GBK characters.
 */
#include "program/matchsetup.h"

#include "text/numbers.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr std::size_t maxnamecharacters = 10;

} // namespace

std::string_view trimname(std::string_view name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-blank byte exists here, so find_last_not_of finds one: "  ab " gives first 2 and last
    // 3, so the length is 2.
    return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

NameFault checkname(std::string_view name) {
    if (name.empty()) {
        return NameFault::empty;
    }
    // A control character would break the record's lines; bytes that are no GBK (a character
    // the kit could not convert) would not read back as typed.
    const bool control = std::any_of(name.begin(), name.end(), [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return code < 0x20 || code == 0x7f;
    });
    // Besides control bytes, a name must come back unchanged from a round trip through UTF-8 and
    // must not turn into the replacement character U+FFFD.
    if (control || fromutf8(toutf8(name)) != name ||
        toutf8(name).find("\xEF\xBF\xBD") != std::string::npos) {
        return NameFault::unwritable;
    }
    std::size_t characters = 0;
    // A byte of 0x81 or more starts a two-byte GBK character: "第一组" is six bytes and counts 3,
    // while each ASCII byte counts 1.
    for (std::size_t at = 0; at < name.size(); ++characters) {
        at += static_cast<unsigned char>(name[at]) >= 0x81 ? 2 : 1;
    }
    return characters > maxnamecharacters ? NameFault::toolong : NameFault::none;
}

Text lengthtext(int seconds) {
    if (seconds < 60) {
        return inttext(seconds) + "秒"_t;
    }
    // 90 seconds falls through to the last line and gives 1分30秒.
    if (seconds % 60 == 0) {
        return inttext(seconds / 60) + "分钟"_t;
    }
    return inttext(seconds / 60) + "分"_t + inttext(seconds % 60) + "秒"_t;
}

bool validlength(int seconds) {
    return std::find(std::begin(turnlengths), std::end(turnlengths), seconds) !=
           std::end(turnlengths);
}

std::optional<int> smallnumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view digits = negative ? text.substr(1) : text;
    // Four digits at most keep the value within int; "-" alone, "+5" and "12345" are refused.
    if (digits.empty() || digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    for (const char digit : digits) {
        value = value * 10 + (digit - '0');
    }
    return negative ? -value : value;
}

// Each value is stored before it is judged, so a refused line has still changed the setup;
// readoptions then drops the whole read.
bool readsetupline(std::string_view key, std::string_view value, MatchSetup& setup) {
    if (key == "team") {
        setup.teams.emplace_back(value);
        return setup.teams.size() <= maxteams;
    }
    if (key == "theme") {
        setup.range.emplace_back(value);
        return !value.empty();
    }
    if (key == "eachturn") {
        setup.themed = value == "1";
        return value == "0" || value == "1";
    }
    if (key == "order") {
        setup.drawn = value == "draw";
        return value == "draw" || value == "list";
    }
    // Every remaining key takes a number, so a non-number fails before the key is matched, and an
    // unknown key fails at the end.
    const std::optional<int> number = smallnumber(value);
    if (!number) {
        return false;
    }
    if (key == "rounds") {
        setup.rounds = *number;
        return *number >= 1 && *number <= maxrounds;
    }
    if (key == "seconds") {
        setup.seconds = *number;
        return validlength(*number);
    }
    if (key == "skips") {
        setup.skips = *number;
        return *number >= unlimitedskips && *number <= maxskips;
    }
    return false;
}

Text writesetuplines(const MatchSetup& setup) {
    Text lines = "rounds=" + inttext(setup.rounds) + "\r\nseconds=" + inttext(setup.seconds) +
                 "\r\nskips=" + inttext(setup.skips) +
                 "\r\norder=" + (setup.drawn ? "draw" : "list") + "\r\n";
    for (const Text& team : setup.teams) {
        lines += "team=" + team + "\r\n";
    }
    // Written only when chosen, so a setup without themes reads as it always did.
    for (const Text& theme : setup.range) {
        lines += "theme=" + theme + "\r\n";
    }
    if (setup.themed) {
        lines += "eachturn=1\r\n";
    }
    return lines;
}

bool soundsetup(const MatchSetup& setup) {
    for (std::size_t at = 0; at < setup.teams.size(); ++at) {
        const Text& team = setup.teams[at];
        // A name must equal its trimmed form, pass checkname and be absent from the names before
        // it, which catches each repeated name.
        if (trimname(team) != team || checkname(team) != NameFault::none ||
            std::find(setup.teams.begin(), setup.teams.begin() + static_cast<long>(at), team) !=
                setup.teams.begin() + static_cast<long>(at)) {
            return false;
        }
    }
    return setup.teams.size() <= maxteams;
}

} // namespace vantrel
