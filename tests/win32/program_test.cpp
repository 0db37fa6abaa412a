// The real vantrel.exe, started as a player starts it, driven from this process through its
// windows as the system shows them: the main window, a word added in the library window, a
// word file imported through the file dialog, a one-minute game played to the results window,
// and the record file's bytes. Screenshots of the four windows go into the build folder.
#include "services/platform.h"
#include "skin/skinformat.h"
#include "skin/skintable.h"
#include "store/librarymaker.h"
#include "text/text.h"
#include "ui/definition.h"

#include <windows.h>

#include <commctrl.h>
// GDI+ needs the COM declarations that a lean windows.h leaves out.
#include <objidl.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

std::wstring wide(std::string_view utf8) {
    std::wstring text(utf8.size(), L'\0');
    text.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                            static_cast<int>(text.size()))));
    return text;
}

std::wstring textof(HWND window) {
    wchar_t text[512] = {};
    // Through the system, so a window of another program that is busy does not hang the test.
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 5000,
                        &length);
    return text;
}

// Waits up to the time given for found() to give a window.
HWND waitfor(const std::function<HWND()>& found, int seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (HWND window = found()) {
            return window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

bool waituntil(const std::function<bool()>& holds, int seconds = 20) {
    return waitfor([&]() -> HWND { return holds() ? GetDesktopWindow() : nullptr; }, seconds);
}

// What windowof looks for among the top-level windows, and what it found.
struct Search {
    DWORD process;
    const wchar_t* type;
    const std::wstring& title;
    HWND found = nullptr;
};

BOOL CALLBACK matchingwindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t type[64] = {};
    GetClassNameW(window, type, 64);
    if (owner == search.process && IsWindowVisible(window) && lstrcmpW(type, search.type) == 0 &&
        (search.title.empty() || textof(window) == search.title)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The visible top-level window of the process with that class (and title, when given).
HWND windowof(DWORD process, const wchar_t* type, const std::wstring& title = {}) {
    Search search{process, type, title};
    EnumWindows(matchingwindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A control of a window by its definition name: the kit numbers them from 100 in listed order.
HWND control(HWND window, const ui::Window& definition, std::string_view name) {
    for (std::size_t index = 0; index < definition.controls.size(); ++index) {
        if (definition.controls[index].name == name) {
            return GetDlgItem(window, static_cast<int>(100 + index));
        }
    }
    return nullptr;
}

void press(HWND control) {
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// The whole virtual desktop, as the player sees it, saved as a PNG by ImageMagick's import on
// the X display Wine draws on (Wine starts Unix programs too). Windows' own screen copy would
// see only this program's windows.
void screenshot(const fs::path& file) {
    fs::create_directories(file.parent_path());
    const std::string unix = std::string(SCREENSHOTS) + "/" + pathtoutf8(file.filename());
    std::wstring line = L"import -window root " + wide(unix);
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    std::error_code ignored;
    fs::remove(file, ignored);
    if (CreateProcessW(L"Z:\\usr\\bin\\import", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process)) {
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    // A Unix program's end cannot be waited for from here: its picture is done once the file
    // has stopped growing.
    std::uintmax_t size = 0;
    waituntil([&] {
        const std::uintmax_t now = fs::exists(file) ? fs::file_size(file, ignored) : 0;
        const bool done = now > 0 && now == size;
        size = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return done;
    });
}

// The pixels of a screenshot file.
class Shot {
  public:
    explicit Shot(const fs::path& file) {
        const Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token_, &input, nullptr);
        bitmap_ = std::make_unique<Gdiplus::Bitmap>(file.wstring().c_str());
    }
    ~Shot() {
        bitmap_.reset();
        Gdiplus::GdiplusShutdown(token_);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    COLORREF at(int x, int y) const {
        Gdiplus::Color colour;
        bitmap_->GetPixel(x, y, &colour);
        return RGB(colour.GetR(), colour.GetG(), colour.GetB());
    }

  private:
    ULONG_PTR token_ = 0;
    std::unique_ptr<Gdiplus::Bitmap> bitmap_;
};

std::string hex(COLORREF colour) {
    char text[8];
    wsprintfA(text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// The darkest pixel inside a window's box on the screen: where a caption's strokes are at full
// strength, its text colour.
COLORREF darkest(const Shot& shot, HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    COLORREF found = RGB(255, 255, 255);
    for (int y = box.top + 2; y < box.bottom - 2; ++y) {
        for (int x = box.left + 2; x < box.right - 2; ++x) {
            const COLORREF seen = shot.at(x, y);
            if (GetRValue(seen) + GetGValue(seen) + GetBValue(seen) <
                GetRValue(found) + GetGValue(found) + GetBValue(found)) {
                found = seen;
            }
        }
    }
    return found;
}

// A label with a raised border, as the main window's two buttons are, drawn in skin 2: its
// face, its text and both shades of its edge. (The virtual desktop fills the screen, so screen
// places are places in the screenshot.)
void expectskinnedlabel(const Shot& shot, HWND label) {
    const Skin skin = *parseskin(skinblock(2));
    auto colour = [&](std::string_view key, int darker = 100) {
        const ui::Rgb rgb = skin.colour(key);
        return RGB(rgb.red * 100 / darker, rgb.green * 100 / darker, rgb.blue * 100 / darker);
    };
    RECT box;
    ASSERT_TRUE(GetWindowRect(label, &box));
    EXPECT_EQ(hex(shot.at(box.left, (box.top + box.bottom) / 2)), hex(colour("light")));
    EXPECT_EQ(hex(shot.at((box.left + box.right) / 2, box.bottom - 1)), hex(colour("shadow", 160)));
    EXPECT_EQ(hex(shot.at(box.left + 3, box.top + 3)), hex(colour("face")));
    // The caption in the skin's text colour, not the system's black.
    EXPECT_EQ(hex(darkest(shot, label)), hex(colour("text")));
}

struct Started {
    PROCESS_INFORMATION process{};
    ~Started() {
        if (process.hProcess) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process.hProcess, 99);
            }
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
    }
    DWORD exitcode(int seconds = 20) const {
        WaitForSingleObject(process.hProcess, static_cast<DWORD>(seconds * 1000));
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process.hProcess, &code);
        return code;
    }
};

// vantrel.exe copied into a fresh folder, as a player unpacks it, with a word library.
fs::path unpack(const char* name, bool library) {
    const fs::path folder = fs::temp_directory_path() / name;
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    fs::copy_file(hostpath(VANTRELEXE), folder / "vantrel.exe");
    if (library) {
        std::string error;
        const std::string words[] = {"苹果", "香蕉"};
        EXPECT_TRUE(makelibrary((folder / "caici.mdb").string(), words, error)) << error;
    }
    return folder;
}

// Started from another folder, as a shortcut or a double-click in another window may.
void start(Started& started, const fs::path& folder) {
    STARTUPINFOW startup{sizeof startup};
    std::wstring line = L"\"" + (folder / "vantrel.exe").wstring() + L"\"";
    const std::wstring elsewhere = fs::temp_directory_path().wstring();
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               elsewhere.c_str(), &startup, &started.process));
}

// The next message box of the process: its text, answered with OK.
std::wstring answerbox(DWORD process, int answer = IDOK) {
    HWND box = waitfor([&] { return windowof(process, L"#32770"); });
    if (!box) {
        return L"(no message box)";
    }
    std::wstring text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t type[16] = {};
        GetClassNameW(child, type, 16);
        if (lstrcmpiW(type, L"Static") == 0) {
            text += textof(child);
        }
    }
    PostMessageW(box, WM_COMMAND, answer, 0);
    waituntil([&] { return !IsWindow(box); });
    return text;
}

// A folder of the engine's name stands where the engine would be: nothing can be written or
// loaded there, so the program names the engine and its entry point, and ends. (A read-only
// folder would do the same for a player; these machines run as root, which no folder stops.)
TEST(Win32Program, AnEngineThatCannotBeLoadedEndsTheProgramWithItsMessage) {
    const fs::path folder = unpack("vantrel-noengine", true);
    fs::create_directory(folder / "SkinH_EL.dll");
    Started vantrel;
    start(vantrel, folder);
    const std::wstring text = answerbox(vantrel.process.dwProcessId);
    EXPECT_NE(text.find(L"SkinH_EL.dll"), std::wstring::npos) << text.size();
    EXPECT_NE(text.find(L"SkinH_AttachRes"), std::wstring::npos);
    EXPECT_EQ(vantrel.exitcode(), 1u);
    EXPECT_TRUE(fs::is_directory(folder / "SkinH_EL.dll"));
    EXPECT_TRUE(fs::is_empty(folder / "SkinH_EL.dll"));
    EXPECT_TRUE(!fs::exists(folder / L"猜词记录.txt") || fs::is_empty(folder / L"猜词记录.txt"));
}

TEST(Win32Program, AWholeSessionAsAPlayerPlaysIt) {
    const fs::path shots = hostpath(SCREENSHOTS);
    const fs::path folder = unpack("vantrel-session", true);
#ifndef VANTREL_ENGINE
    // Built without its engine, the program would stop at once: a stand-in waits beside it.
    fs::copy_file(hostpath(STANDINENGINE), folder / "SkinH_EL.dll");
#endif
    {
        std::ofstream words(folder / L"导入词语.txt", std::ios::binary);
        words << fromutf8("西瓜\r\n葡萄\n太长的一个词语\r\n苹果\r\n");
    }
    Started vantrel;
    start(vantrel, folder);
    const DWORD process = vantrel.process.dwProcessId;

    // The main window, titled as its definition says, with the engine written beside it.
    HWND main = waitfor(
        [&] { return windowof(process, L"VantrelWindow", wide(ui::mainwindow().title)); }, 60);
    ASSERT_NE(main, nullptr);
#ifdef VANTREL_ENGINE
    // Hidden and nothing else the program chose; Wine adds the archive mark to every file.
    EXPECT_EQ(GetFileAttributesW((folder / "SkinH_EL.dll").wstring().c_str()) &
                  ~static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
#endif
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    screenshot(shots / "main.png");
#ifdef VANTREL_ENGINE
    {
        const Shot shot(shots / "main.png");
        for (const char* button : {"标签2", "标签3"}) {
            SCOPED_TRACE(button);
            expectskinnedlabel(shot, control(main, ui::mainwindow(), button));
        }
    }
#endif

    // A second start from the same folder says the game is running and leaves it alone.
    {
        Started second;
        start(second, folder);
        EXPECT_NE(answerbox(second.process.dwProcessId).find(L"已经在运行"), std::wstring::npos);
        EXPECT_EQ(second.exitcode(), 0u);
        EXPECT_TRUE(IsWindow(main));
    }

    // A word added in the library window.
    press(control(main, ui::mainwindow(), "标签2"));
    HWND library = waitfor([&] { return windowof(process, L"VantrelWindow", L"词库管理"); });
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(GetWindow(library, GW_OWNER), main);
    EXPECT_FALSE(IsWindowEnabled(main));
    HWND list = control(library, ui::librarywindow(), "xinxi");
    EXPECT_EQ(ListView_GetItemCount(list), 2);
    EXPECT_EQ(textof(control(library, ui::librarywindow(), "tiaoshu")), L"目前有2条词语");
    SendMessageW(control(library, ui::librarywindow(), "ciyu"), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"橙子"));
    EXPECT_EQ(textof(control(library, ui::librarywindow(), "zishu")), L"2");
    PostMessageW(control(library, ui::librarywindow(), "zengjiabtn"), BM_CLICK, 0, 0);
    EXPECT_EQ(answerbox(process), L"添加成功！");
    EXPECT_TRUE(waituntil([&] { return ListView_GetItemCount(list) == 3; }));

    // A word file imported through the file dialog: two new words, one too long, one stored.
    PostMessageW(control(library, ui::librarywindow(), "打开"), BM_CLICK, 0, 0);
    HWND dialog = waitfor([&] { return windowof(process, L"#32770"); });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), library);
    // The dialog fills its boxes as it starts; the name goes in after that.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::wstring path = (folder / L"导入词语.txt").wstring();
    SetDlgItemTextW(dialog, 0x480, path.c_str());
    SetDlgItemTextW(dialog, 0x47c, path.c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    HWND shownpath = control(library, ui::librarywindow(), "标签2");
    EXPECT_TRUE(waituntil([&] { return textof(shownpath).ends_with(L"导入词语.txt"); }));
    PostMessageW(control(library, ui::librarywindow(), "daoru"), BM_CLICK, 0, 0);
    EXPECT_TRUE(waituntil([&] { return ListView_GetItemCount(list) == 5; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screenshot(shots / "library.png");
#ifdef VANTREL_ENGINE
    {
        // A label with a colour of its own keeps it under the skin.
        const Shot shot(shots / "library.png");
        EXPECT_EQ(hex(darkest(shot, control(library, ui::librarywindow(), "tiaoshu"))), "#ff0000");
    }
#endif
    PostMessageW(library, WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_TRUE(waituntil([&] { return !IsWindow(library); }));
    EXPECT_TRUE(waituntil([&] { return IsWindowEnabled(main) != FALSE; }));

    // A one-minute game: the arrow key picks "1" from the time list.
    HWND time = control(main, ui::mainwindow(), "shijian");
    HWND field = FindWindowExW(time, nullptr, L"Edit", nullptr);
    ASSERT_NE(field, nullptr);
    PostMessageW(field, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_TRUE(waituntil([&] { return textof(time) == L"1"; }));
    press(control(main, ui::mainwindow(), "标签3"));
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
    EXPECT_TRUE(waituntil([&] { return textof(tally) != before; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screenshot(shots / "game.png");

    // The countdown ends the game and shows the results over the game window.
    HWND results = waitfor([&] { return windowof(process, L"VantrelWindow", L"结果页"); }, 90);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(GetWindow(results, GW_OWNER), game);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screenshot(shots / "results.png");
    const std::wstring total = textof(control(results, ui::resultswindow(), "zonggong"));
    EXPECT_NE(total.find(L"3"), std::wstring::npos) << total.size();
    PostMessageW(results, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(waituntil([&] { return !IsWindow(results) && !IsWindow(game); }));

    // The record file holds the game, byte for byte in its shape.
    std::ifstream record(folder / L"猜词记录.txt", std::ios::binary);
    std::stringstream bytes;
    bytes << record.rdbuf();
    const std::string shown = toutf8(bytes.str());
    const std::regex entry("\r\n[0-9]+年[0-9]+月[0-9]+日[0-9时分秒]*\r\n"
                           "(\\S+-(ok|error)\r\n){3}"
                           "总个数：3个\\|正确个数：2个\\|错误：1个\r\n");
    EXPECT_TRUE(std::regex_match(shown, entry)) << shown;

    PostMessageW(main, WM_CLOSE, 0, 0);
    const DWORD code = vantrel.exitcode();
    if (code == STILL_ACTIVE) {
        screenshot(shots / "still-running.png");
        if (HWND box = windowof(process, L"#32770")) {
            ADD_FAILURE() << "a box is left open: " << toutf8(fromutf8("")) << textof(box).size();
        }
    }
    EXPECT_EQ(code, 0u);
}

} // namespace
} // namespace vantrel
