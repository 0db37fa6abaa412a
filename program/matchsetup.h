// The team match's setup, kept in vantrel.ini's [match] section so that the last one comes
// back, and the rules a team's name follows wherever it is read.
#pragma once

#include "text/text.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vantrel {

inline constexpr std::size_t maxteams = 8;
inline constexpr int maxrounds = 10;
inline constexpr int maxskips = 10;
inline constexpr int unlimitedskips = -1;

// The turn lengths a host may pick, in seconds, in the order the setup lists them.
inline constexpr int turnlengths[] = {30,  45,  60,  90,  120, 150, 180,
                                      240, 300, 360, 420, 480, 540, 600};

struct MatchSetup {
    std::vector<Text> teams = {"第一组"_t, "第二组"_t};
    int rounds = 1;
    int seconds = 60;
    int skips = unlimitedskips;
    bool drawn = true; // the order by lot; false: the list's order
    // The themes the match draws its words from, as the options' range: none is 全部.
    std::vector<Text> range;
    bool themed = false; // 每轮抽主题: each turn plays one theme of the range, drawn by lot
    friend bool operator==(const MatchSetup&, const MatchSetup&) = default;
};

// Why a trimmed name cannot be a team's: it would not fit the scoreboard, or the record file
// (GBK, one entry a line) could not hold it.
enum class NameFault { none, empty, toolong, unwritable };
NameFault checkname(std::string_view name);
// Blanks and tabs off both ends.
std::string_view trimname(std::string_view name);

// A turn length as the setup shows it: 30秒, 1分钟, 1分30秒.
Text lengthtext(int seconds);
bool validlength(int seconds);

// One line of a [match] section into the setup; false when it is no part of one.
bool readsetupline(std::string_view key, std::string_view value, MatchSetup& setup);
// The lines of a [match] section, CR LF ended, without its heading.
Text writesetuplines(const MatchSetup& setup);
// Whether a setup read from a file holds together (names valid and distinct, not too many).
bool soundsetup(const MatchSetup& setup);

// A decimal number of at most four digits, with an optional minus sign; nothing otherwise.
std::optional<int> smallnumber(std::string_view text);

} // namespace vantrel
