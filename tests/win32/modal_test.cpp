// The system's message boxes and open-file dialog, answered from inside their own loops; the
// kit contract has the modal windows.
#include "tests/win32/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vantrel::win32::testing {
namespace {

std::string enabled(HWND window, const char* name) {
    // The state is turned into text so that seen compares in one step and prints readably.
    return std::string(name) + (IsWindowEnabled(window) ? " enabled" : " disabled");
}

TEST(Win32Modal, MessageBoxesHaveNoOwnerDisableTheProgramAndGiveTheirAnswer) {
    struct Case {
        Buttons buttons;
        Icon icon;
        int press;
        Answer answer;
    };
    const Case cases[] = {
        {Buttons::ok, Icon::information, IDOK, Answer::ok},
        {Buttons::okcancel, Icon::none, IDCANCEL, Answer::cancel},
        {Buttons::okcancel, Icon::none, IDOK, Answer::ok},
        {Buttons::ok, Icon::stop, IDOK, Answer::ok},
    };
    for (const Case& test : cases) {
        Win32Kit kit;
        kit.open(ui::mainwindow(), {});
        HWND main = frameof(kit, ui::mainwindow());
        std::vector<std::string> seen;
        // Each case gets its own Steps. The step runs from the timer inside the message box's own
        // loop while kit.message blocks, and the Steps is destroyed at the end of the iteration,
        // which stops its timer.
        Steps steps;
        steps.when(
            [] { return dialogbox() != nullptr; },
            [&] {
                HWND box = dialogbox();
                seen.push_back(GetWindow(box, GW_OWNER) ? "owned" : "no owner");
                seen.push_back(enabled(main, "main"));
                wchar_t caption[32] = {};
                GetWindowTextW(box, caption, 32);
                seen.push_back(caption == std::wstring(L"提示") ? "caption" : "?");
                seen.push_back(GetDlgItem(box, IDCANCEL) ? "cancel" : "ok only");
                // The icon sits in a static control of its own (20 on Windows,
                // 0x440 under Wine).
                HWND icon = GetDlgItem(box, 20) ? GetDlgItem(box, 20) : GetDlgItem(box, 0x440);
                // STM_GETICON gives non-zero only when the static control shows an icon.
                seen.push_back(icon && SendMessageW(icon, STM_GETICON, 0, 0) ? "icon" : "no icon");
                // The message is posted, not sent, so the box handles the button in its own loop
                // and kit.message then returns that button's answer.
                PostMessageW(box, WM_COMMAND, test.press, 0);
            });
        const Answer answer = kit.message("请先选择时间！"_t, "提示"_t, test.buttons, test.icon);
        EXPECT_EQ(answer, test.answer);
        EXPECT_EQ(seen, (std::vector<std::string>{"no owner", "main disabled", "caption",
                                                  test.buttons == Buttons::okcancel ? "cancel"
                                                                                    : "ok only",
                                                  test.icon == Icon::none ? "no icon" : "icon"}));
        // Once the box is closed the main window must be enabled again.
        EXPECT_TRUE(IsWindowEnabled(main));
        kit.quit(0);
    }
}

TEST(Win32Modal, AWindowActivatedAgainGivesTheFocusBackToItsControl) {
    Win32Kit kit;
    kit.open(ui::librarywindow(), {});
    HWND library = frameof(kit, ui::librarywindow());
    HWND count = controlof(kit, ui::librarywindow(), "zishu");
    SetFocus(count);
    // Another program's window is used, then the library's title bar is clicked.
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 200, 100, nullptr, nullptr, nullptr, nullptr);
    // The other top-level window takes the activation and so the focus.
    SetActiveWindow(other);
    EXPECT_NE(GetFocus(), count);
    SetActiveWindow(library);
    // Activating the library again must return the focus to zishu, which is where typing 7 is
    // expected to arrive.
    EXPECT_EQ(GetFocus(), count);
    type(GetFocus(), L"7");
    EXPECT_EQ(kit.find(ui::librarywindow())->text("zishu"), "7");
    DestroyWindow(other);
    kit.quit(0);
}

BOOL CALLBACK addunpainted(HWND child, LPARAM found) {
    *reinterpret_cast<bool*>(found) |= GetUpdateRect(child, nullptr, FALSE) != FALSE;
    return TRUE;
}

// Whether the window or any control of it still has something to paint.
bool unpainted(HWND frame) {
    // The frame itself is checked first, then every descendant.
    bool found = GetUpdateRect(frame, nullptr, FALSE);
    EnumChildWindows(frame, addunpainted, reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST(Win32Modal, TheOpenerIsPaintedWholeBeforeAModalWindowGoesOverIt) {
    Win32Kit kit;
    kit.open(ui::gamewindow(), {});
    pump(kit, 50);
    HWND game = frameof(kit, ui::gamewindow());
    // As the game's last tick does: the word and the countdown change, then the results open.
    kit.find(ui::gamewindow())->settext("xianshibiaoqian", "点赞"_t);
    kit.find(ui::gamewindow())->settext("daojishi", "0"_t);
    // The two settext calls must leave something to paint, or the test would prove nothing.
    ASSERT_TRUE(unpainted(game));
    bool painted = false;
    Steps steps;
    // The results window is destroyed once it exists, so that openmodal can return.
    steps.when([&] { return kit.find(ui::resultswindow()) != nullptr; },
               [&] { kit.find(ui::resultswindow())->destroy(); });
    kit.openmodal(ui::resultswindow(),
                  Handlers().on("", Event::created, [&](Window&) { painted = !unpainted(game); }));
    EXPECT_TRUE(painted);
    kit.quit(0);
}

TEST(Win32Modal, TheFileDialogGivesTheChosenPathAndLeavesTheCurrentDirectory) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "vantrel-win32kit-dialog";
    fs::create_directories(folder);
    std::ofstream(folder / "words.txt") << "花\r\n";
    // The working directory is saved because the open-file dialog may change it, and the test
    // checks that it comes back unchanged after both runs.
    const fs::path before = fs::current_path();

    Win32Kit kit;
    kit.open(ui::librarywindow(), {});
    Window& window = *kit.find(ui::librarywindow());
    HWND library = frameof(kit, ui::librarywindow());
    // Both choosing a file and cancelling are run, and each gets its own Steps and seen.
    for (const bool choose : {true, false}) {
        std::vector<std::string> seen;
        Steps steps;
        steps.when([] { return dialogbox() != nullptr; },
                   [&] {
                       HWND dialog = dialogbox();
                       seen.push_back(GetWindow(dialog, GW_OWNER) == library ? "owned" : "?");
                       // The filter's own display text in the file-type box (cmb1).
                       wchar_t filter[64] = {};
                       GetDlgItemTextW(dialog, 0x470, filter, 64);
                       seen.push_back(filter == std::wstring(L"所有文件（*.txt）") ? "filter"
                                                                                   : "?");
                       if (choose) {
                           const std::wstring path = (folder / "words.txt").wstring();
                           // The file name box: an edit (edt1) or a combo box (cmb13).
                           SetDlgItemTextW(dialog, 0x480, path.c_str());
                           // Both possible file-name controls are set, since the dialog has one or
                           // the other.
                           SetDlgItemTextW(dialog, 0x47c, path.c_str());
                       }
                       // IDOK with the path set gives the path, and IDCANCEL must give an empty
                       // optional.
                       PostMessageW(dialog, WM_COMMAND, choose ? IDOK : IDCANCEL, 0);
                   });
        const std::optional<Text> chosen = window.choosefile("通用对话框1");
        EXPECT_EQ(seen, (std::vector<std::string>{"owned", "filter"}));
        if (choose) {
            ASSERT_TRUE(chosen);
            EXPECT_EQ(fs::path(toutf8(*chosen)).filename(), "words.txt");
            // equivalent compares the actual file, so a differently written path to the same file
            // still passes.
            EXPECT_TRUE(fs::equivalent(fs::path(toutf8(*chosen)), folder / "words.txt"));
        } else {
            EXPECT_FALSE(chosen);
        }
        EXPECT_EQ(fs::current_path(), before);
    }
    kit.quit(0);
    // The temporary folder is removed only after the kit quits.
    fs::remove_all(folder);
}

} // namespace
} // namespace vantrel::win32::testing
