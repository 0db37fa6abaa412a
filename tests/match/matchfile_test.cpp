#include "match/matchfile.h"
#include "match/standings.h"

#include "tests/support/world.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vantrel {
namespace {

// A match of two rounds between 甲 and 乙, 乙 first: both rounds played, tied at 7 after a
// correction, a tie-break open with 乙's turn played; its words from 动物 and 成语, a theme
// drawn each turn, 成语 the next.
const char* const played = "[match]\r\nrounds=2\r\nseconds=90\r\nskips=2\r\norder=draw\r\n"
                           "team=甲\r\nteam=乙\r\ntheme=动物\r\ntheme=成语\r\neachturn=1\r\n"
                           "[play]\r\n"
                           "team=乙\r\nscores=5,3\r\nadjust=-1\r\n"
                           "team=甲\r\nscores=4,3\r\nadjust=0\r\n"
                           "tiebreak=0,1\r\ntiescores=2\r\ndrawn=7,3,9\r\nlast=9\r\n"
                           "nexttheme=成语\r\n";

Match readfine(const std::string& utf8) {
    const SavedMatch read = readmatch(fromutf8(utf8));
    EXPECT_EQ(read.saved, Saved::found) << utf8;
    return read.match;
}

TEST(MatchFile, ReadsWhatItWroteAndPlaysOnWhereItStopped) {
    const Match match = readfine(played);
    ASSERT_EQ(match.teams.size(), 2u);
    EXPECT_EQ(toutf8(match.teams[0].name), "乙");
    EXPECT_EQ(total(match, 0), 9);
    EXPECT_EQ(total(match, 1), 7);
    const std::optional<NextTurn> next = nextturn(match);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->team, 1u);
    EXPECT_FALSE(next->round);
    EXPECT_EQ(match.setup.range, (std::vector<Text>{"动物"_t, "成语"_t}));
    EXPECT_TRUE(match.setup.themed);
    EXPECT_EQ(toutf8(match.theme), "成语");

    const Match again = readfine(toutf8(writematch(match)));
    EXPECT_EQ(again.setup, match.setup);
    EXPECT_EQ(again.teams, match.teams);
    EXPECT_EQ(again.tiebreaks, match.tiebreaks);
    EXPECT_EQ(again.deck.last, 9);
    EXPECT_EQ(again.theme, match.theme);
}

TEST(MatchFile, NoBytesAreNoMatch) {
    EXPECT_EQ(readmatch("").saved, Saved::none);
    EXPECT_EQ(readmatch(" \r\n").saved, Saved::none);
}

TEST(MatchFile, AnythingItCouldNotHaveWrittenIsDamaged) {
    const std::string whole = played;
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = whole;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    const std::string cases[] = {
        replaced("[match]", "[spiel]"),
        replaced("rounds=2", "rounds=11"),
        replaced("seconds=90", "seconds=100"),
        replaced("order=draw", "order=random"),
        // A team of the play that the setup does not have, or one twice.
        replaced("team=乙\r\nscores=5,3", "team=丙\r\nscores=5,3"),
        replaced("team=甲\r\nscores=4,3", "team=乙\r\nscores=4,3"),
        // More rounds than the setup's, rounds out of order, a score that is no number.
        replaced("scores=5,3", "scores=5,3,1"),
        replaced("scores=5,3", "scores=5"),
        replaced("scores=4,3", "scores=4,x"),
        replaced("scores=5,3", "scores=5,-3"),
        replaced("adjust=-1", "adjust=99999"),
        // A tie-break naming no second team or a team past the last, or before the rounds end.
        replaced("tiebreak=0,1", "tiebreak=1"),
        replaced("tiebreak=0,1", "tiebreak=0,2"),
        replaced("tiebreak=0,1", "tiebreak=1,0"),
        replaced("tiescores=2", "tiescores=2,1,1"),
        replaced("scores=4,3", "scores=4"),
        replaced("drawn=7,3,9", "drawn=7,,9"),
        replaced("drawn=7,3,9", "drawn=0"),
        replaced("last=9", "last=9,1"),
        // A theme without a name, a switch other than 0 or 1, a drawn theme with the draw off.
        replaced("theme=动物", "theme="),
        replaced("eachturn=1", "eachturn=2"),
        replaced("eachturn=1", "eachturn=0"),
        replaced("nexttheme=成语", "nexttheme="),
        whole + "stray line\r\n",
        whole + "team=丁\r\nteam=戊\r\nteam=己\r\nteam=庚\r\nteam=辛\r\nteam=壬\r\nteam=癸\r\n",
        std::string("\x01\x02\x03", 3),
    };
    for (const std::string& each : cases) {
        EXPECT_EQ(readmatch(fromutf8(each)).saved, Saved::damaged) << each;
    }
}

// A match file that cannot be written: the host hears it once, with the file's path, and the
// match goes on in memory.
TEST(MatchFile, UnwritableIsToldOnce) {
    testing::World world;
    std::filesystem::create_directory(world.file("vantrel-match.ini"));
    world.then([](testing::World& w) {
        w.take();
        const Match match = readfine(played);
        savematch(w.program, match);
        savematch(w.program, match);
        const std::string log = w.take();
        EXPECT_EQ(log.find("messagebox"), log.rfind("messagebox")) << log;
        EXPECT_NE(log.find("分组比赛无法保存到文件，比赛在本次运行中继续：\\n"), std::string::npos)
            << log;
        EXPECT_NE(log.find("vantrel-match.ini"), std::string::npos) << log;
    });
    world.run();
}

TEST(Standings, EqualTotalsSharePlacesAndTheNextPlaceSkips) {
    Match match = readfine("[match]\r\nrounds=1\r\nseconds=60\r\nskips=-1\r\norder=list\r\n"
                           "team=A\r\nteam=B\r\nteam=C\r\nteam=D\r\n[play]\r\n"
                           "team=A\r\nscores=3\r\nteam=B\r\nscores=5\r\nteam=C\r\nscores=5\r\n"
                           "team=D\r\nscores=1\r\n");
    EXPECT_EQ(places(match), (std::vector<int>{3, 1, 1, 4}));
    EXPECT_EQ(rankorder(match), (std::vector<std::size_t>{1, 2, 0, 3}));
    ASSERT_TRUE(cantiebreak(match));
    addtiebreak(match);
    EXPECT_EQ(match.tiebreaks.back().teams, (std::vector<std::size_t>{1, 2}));
    EXPECT_FALSE(cantiebreak(match));
}

} // namespace
} // namespace vantrel
