/*
 * Plays one timed game in a running vantrel.exe entirely through posted input and window text,
 * then checks what the game left behind. The time list is set, the game window is waited for and
 * its owner checked, three answer presses are confirmed by a change in the tally text, and the
 * results window is awaited through the countdown. Closing the results must close the game too,
 * and the record file must then hold exactly one entry of the expected shape.
 */
#include "tests/win32/oneminutegame.h"

#include "tests/win32/otherprogram.h"
#include "text/text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace vantrel {

using namespace otherprogram;

void playoneminute(DWORD process, HWND main, const std::filesystem::path& folder,
                   const std::string& shots) {
    // The arrow key picks "1" from the time list.
    HWND time = control(main, ui::mainwindow(), "shijian");
    HWND field = FindWindowExW(time, nullptr, L"Edit", nullptr);
    ASSERT_NE(field, nullptr);
    PostMessageW(field, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_TRUE(waituntil([&] { return textof(time) == L"1"; }));
    press(control(main, ui::mainwindow(), "标签3"));
    // The title match is tried first; the fallback takes any visible window of that class in the
    // process other than main, whatever its title.
    HWND game = waitfor([&] { return windowof(process, L"VantrelWindow", L"1分钟猜词进行中..."); });
    if (!game) {
        game = waitfor([&] {
            HWND found = windowof(process, L"VantrelWindow");
            return found != main ? found : nullptr;
        });
    }
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(GetWindow(game, GW_OWNER), main);
    HWND tally = control(game, ui::gamewindow(), "xinxi");
    const std::wstring before = textof(tally);
    press(control(game, ui::gamewindow(), "zhengquebtn"));
    press(control(game, ui::gamewindow(), "tiaoguobtn"));
    press(control(game, ui::gamewindow(), "zhengquebtn"));
    // Posted presses return before they are handled, so a changed tally is the only sign that the
    // presses arrived.
    EXPECT_TRUE(waituntil([&] { return textof(tally) != before; }));
    // The pause gives the windows time to repaint before the screenshot.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screenshot(shots, "game.png");

    // The countdown ends the game and shows the results over the game window.
    HWND results = waitfor([&] { return windowof(process, L"VantrelWindow", L"结果页"); }, 90);
    // The 90-second wait outlasts the one-minute countdown that starts when the game window opens.
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(GetWindow(results, GW_OWNER), game);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screenshot(shots, "results.png");
    const std::wstring total = textof(control(results, ui::resultswindow(), "zonggong"));
    EXPECT_NE(total.find(L"3"), std::wstring::npos) << total.size();
    // One Escape must close both the results window and the game window behind it.
    PostMessageW(results, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(waituntil([&] { return !IsWindow(results) && !IsWindow(game); }));

    // The record file holds the game, byte for byte in its shape.
    std::ifstream record(folder / L"猜词记录.txt", std::ios::binary);
    std::stringstream bytes;
    // Read in binary so the CRLF line ends reach the pattern unchanged; toutf8 then turns the GBK
    // bytes into UTF-8 to match the pattern's literals.
    bytes << record.rdbuf();
    const std::string shown = toutf8(bytes.str());
    const std::regex entry("\r\n[0-9]+年[0-9]+月[0-9]+日[0-9时分秒]*\r\n"
                           "(\\S+-(ok|error)\r\n){3}"
                           "总个数：3个\\|正确个数：2个\\|错误：1个\r\n");
    // regex_match needs the whole file to match, so exactly one entry, with three verdict lines,
    // passes.
    EXPECT_TRUE(std::regex_match(shown, entry)) << shown;
}

} // namespace vantrel
