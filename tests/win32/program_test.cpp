// The real vantrel.exe, started as a player starts it, driven from this process through its
// windows as the system shows them: the main window, a word added in the library window, a
// word file imported through the file dialog, a one-minute game played to the results window,
// and the record file's bytes. Screenshots of the four windows go into the build folder.
#include "services/platform.h"
#include "skin/skinformat.h"
#include "skin/skintable.h"
#include "store/librarymaker.h"
#include "tests/win32/oneminutegame.h"
#include "tests/win32/otherprogram.h"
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
#include <memory>
#include <thread>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

using namespace otherprogram;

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

// A folder of the engine's name stands where the engine would be: nothing can be written or
// loaded there, so the program says that its folder cannot be written, names it, and ends. (A
// read-only folder, as C:\Program Files is to a player, does the same; these machines run as
// root, which no folder stops.)
TEST(Win32Program, AFolderThatTakesNoEngineEndsTheProgramNamingIt) {
    const fs::path folder = unpack("vantrel-noengine", true);
    fs::create_directory(folder / "SkinH_EL.dll");
    Started vantrel;
    ASSERT_TRUE(start(vantrel, folder / "vantrel.exe"));
    const std::wstring text = answerbox(vantrel.process.dwProcessId);
    EXPECT_NE(text.find(L"程序所在的文件夹无法写入"), std::wstring::npos) << text.size();
    EXPECT_NE(text.find(folder.wstring()), std::wstring::npos) << text.size();
    EXPECT_EQ(vantrel.exitcode(), 1u);
    EXPECT_TRUE(fs::is_directory(folder / "SkinH_EL.dll"));
    EXPECT_TRUE(fs::is_empty(folder / "SkinH_EL.dll"));
    EXPECT_TRUE(!fs::exists(folder / L"猜词记录.txt") || fs::is_empty(folder / L"猜词记录.txt"));
}

#ifdef VANTREL_ENGINE
// An engine file that does not load (an empty one, the other architecture's unzipped over the
// folder) is written again from the program's own, and the program starts.
TEST(Win32Program, AnEngineFileThatDoesNotLoadIsWrittenAgain) {
    // Each in a folder of its own: a program ended by the test may still hold its file a while.
    const std::pair<const char*, std::string> cases[] = {
        {"vantrel-emptyengine", ""},
        {"vantrel-foreignengine", std::string("MZ\x90\0\x03\0\0\0PE\0\0\x4c\x01", 14)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        const fs::path folder = unpack(what, true);
        std::ofstream(folder / "SkinH_EL.dll", std::ios::binary) << bytes;
        Started vantrel;
        ASSERT_TRUE(start(vantrel, folder / "vantrel.exe"));
        const DWORD process = vantrel.process.dwProcessId;
        EXPECT_NE(
            waitfor(
                [&] { return windowof(process, L"VantrelWindow", wide(ui::mainwindow().title)); },
                60),
            nullptr);
        EXPECT_GT(fs::file_size(folder / "SkinH_EL.dll"), 4096u);
    }
}
#endif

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
    ASSERT_TRUE(start(vantrel, folder / "vantrel.exe"));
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
    screenshot(SCREENSHOTS, "main.png");
#ifdef VANTREL_ENGINE
    {
        const Shot shot(shots / "main.png");
        for (const char* button : {"标签2", "标签3"}) {
            SCOPED_TRACE(button);
            expectskinnedlabel(shot, control(main, ui::mainwindow(), button));
        }
    }
#endif

    // A second start from the same folder shows nothing: it brings the running window back
    // to the front, with the keyboard, and ends.
    {
        ShowWindow(main, SW_MINIMIZE);
        ASSERT_TRUE(waituntil([&] { return IsIconic(main) != FALSE; }, 5));
        Started second;
        ASSERT_TRUE(start(second, folder / "vantrel.exe"));
        EXPECT_EQ(second.exitcode(), 0u);
        EXPECT_TRUE(waituntil([&] { return !IsIconic(main) && GetForegroundWindow() == main; }, 5));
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
    // The import's summary, by theme: the two new words have none.
    EXPECT_TRUE(answerbox(process).starts_with(L"导入完成，新增2个词语。"));
    EXPECT_TRUE(waituntil([&] { return ListView_GetItemCount(list) == 5; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screenshot(SCREENSHOTS, "library.png");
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

    // A one-minute game played to its results and its entry in the record file.
    playoneminute(process, main, folder, SCREENSHOTS);
    if (HasFatalFailure()) {
        return;
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    const DWORD code = vantrel.exitcode();
    if (code == STILL_ACTIVE) {
        screenshot(SCREENSHOTS, "still-running.png");
        if (HWND box = windowof(process, L"#32770")) {
            ADD_FAILURE() << "a box is left open: " << toutf8(fromutf8("")) << textof(box).size();
        }
    }
    EXPECT_EQ(code, 0u);
}

} // namespace
} // namespace vantrel
