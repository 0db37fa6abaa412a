// Modal windows in nested loops, owned by their opener, with the other windows disabled;
// message boxes and the open-file dialog answered from inside their own loops; and the ends of
// the program: the last window gone, or quit.
#include "tests/win32/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vantrel::win32::testing {
namespace {

std::string enabled(HWND window, const char* name) {
    return std::string(name) + (IsWindowEnabled(window) ? " enabled" : " disabled");
}

TEST(Win32Modal, AModalWindowIsOwnedByItsOpenerAndDisablesTheOthersUntilItIsGone) {
    Win32Kit kit;
    kit.open(ui::mainwindow(), {});
    HWND main = frameof(kit, ui::mainwindow());
    std::vector<std::string> seen;
    Steps steps;
    steps
        .when([&] { return frameof(kit, ui::gamewindow()) != nullptr; },
              [&] {
                  HWND game = frameof(kit, ui::gamewindow());
                  seen.push_back(enabled(main, "main"));
                  seen.push_back(GetWindow(game, GW_OWNER) == main ? "game owned by main"
                                                                   : "game unowned");
                  kit.openmodal(ui::resultswindow(), {});
                  seen.push_back("results returned");
                  seen.push_back(enabled(game, "game"));
                  seen.push_back(enabled(main, "main"));
              })
        .when([&] { return frameof(kit, ui::resultswindow()) != nullptr; },
              [&] {
                  HWND game = frameof(kit, ui::gamewindow());
                  HWND results = frameof(kit, ui::resultswindow());
                  seen.push_back(GetWindow(results, GW_OWNER) == game ? "results owned by game"
                                                                      : "results unowned");
                  seen.push_back(enabled(game, "game"));
                  // A disabled window's close box does nothing.
                  SendMessageW(game, WM_CLOSE, 0, 0);
                  seen.push_back(kit.find(ui::gamewindow()) ? "game open" : "game closed");
                  PostMessageW(results, WM_KEYDOWN, VK_ESCAPE, 1);
              })
        .when([&] { return seen.size() == 8; },
              [&] { PostMessageW(frameof(kit, ui::gamewindow()), WM_KEYDOWN, VK_ESCAPE, 1); });
    kit.openmodal(ui::gamewindow(), {});
    seen.push_back("game returned");
    EXPECT_EQ(seen, (std::vector<std::string>{"main disabled", "game owned by main",
                                              "results owned by game", "game disabled", "game open",
                                              "results returned", "game enabled", "main disabled",
                                              "game returned"}));
    EXPECT_TRUE(IsWindowEnabled(main));
    SendMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(kit.run(), 0);
}

TEST(Win32Modal, QuitEndsEveryLoopWithoutDestroyingEvents) {
    Win32Kit kit;
    int destroying = 0;
    bool returned = false;
    kit.open(ui::mainwindow(),
             Handlers().on("", Event::destroying, [&](Window&) { ++destroying; }));
    Steps steps;
    steps
        .then([&] {
            kit.openmodal(ui::librarywindow(),
                          Handlers().on("", Event::destroying, [&](Window&) { ++destroying; }));
            returned = true;
        })
        .when([&] { return frameof(kit, ui::librarywindow()) != nullptr; }, [&] { kit.quit(7); });
    EXPECT_EQ(kit.run(), 7);
    EXPECT_TRUE(returned);
    EXPECT_EQ(destroying, 0);
    EXPECT_EQ(kit.find(ui::mainwindow()), nullptr);
    EXPECT_TRUE(programwindows().empty());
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
                seen.push_back(icon && SendMessageW(icon, STM_GETICON, 0, 0) ? "icon" : "no icon");
                PostMessageW(box, WM_COMMAND, test.press, 0);
            });
        const Answer answer = kit.message("请先选择时间！"_t, "提示"_t, test.buttons, test.icon);
        EXPECT_EQ(answer, test.answer);
        EXPECT_EQ(seen, (std::vector<std::string>{"no owner", "main disabled", "caption",
                                                  test.buttons == Buttons::okcancel ? "cancel"
                                                                                    : "ok only",
                                                  test.icon == Icon::none ? "no icon" : "icon"}));
        EXPECT_TRUE(IsWindowEnabled(main));
        kit.quit(0);
    }
}

TEST(Win32Modal, TheFileDialogGivesTheChosenPathAndLeavesTheCurrentDirectory) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "vantrel-win32kit-dialog";
    fs::create_directories(folder);
    std::ofstream(folder / "words.txt") << "花\r\n";
    const fs::path before = fs::current_path();

    Win32Kit kit;
    kit.open(ui::librarywindow(), {});
    Window& window = *kit.find(ui::librarywindow());
    HWND library = frameof(kit, ui::librarywindow());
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
                           SetDlgItemTextW(dialog, 0x47c, path.c_str());
                       }
                       PostMessageW(dialog, WM_COMMAND, choose ? IDOK : IDCANCEL, 0);
                   });
        const std::optional<Text> chosen = window.choosefile("通用对话框1");
        EXPECT_EQ(seen, (std::vector<std::string>{"owned", "filter"}));
        if (choose) {
            ASSERT_TRUE(chosen);
            EXPECT_EQ(fs::path(toutf8(*chosen)).filename(), "words.txt");
            EXPECT_TRUE(fs::equivalent(fs::path(toutf8(*chosen)), folder / "words.txt"));
        } else {
            EXPECT_FALSE(chosen);
        }
        EXPECT_EQ(fs::current_path(), before);
    }
    kit.quit(0);
    fs::remove_all(folder);
}

} // namespace
} // namespace vantrel::win32::testing
