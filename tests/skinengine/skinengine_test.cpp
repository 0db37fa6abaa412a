// The Win32 skin engine on real windows: a block that is no skin leaves the plain look, a skin
// paints every part of the windows that exist and of later ones, another skin switches them,
// repeated calls keep nothing, and unloading the engine gives the windows back to the system.
// All 33 skins side by side are written to skins.png in the working folder.
#include "services/skinentry.h"
#include "skin/skinformat.h"
#include "skin/skintable.h"
#include "tests/skinengine/gallery.h"
#include "tests/skinengine/sheet.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <psapi.h>
#include <set>
#include <string>
#include <vector>

namespace vantrel {
namespace {

using testing::Capture;
using testing::Gallery;
using Part = Gallery::Part;

std::vector<unsigned char> blockof(int n) {
    const auto block = skinblock(n);
    return {block.begin(), block.end()};
}

COLORREF colourof(int n, std::string_view key) {
    const ui::Rgb rgb = parseskin(skinblock(n))->colour(key);
    return RGB(rgb.red, rgb.green, rgb.blue);
}

// Whether a colour lies between the two ends of a gradient, channel by channel.
bool between(COLORREF colour, COLORREF from, COLORREF to) {
    auto inside = [](int value, int a, int b) {
        return value >= std::min(a, b) - 2 && value <= std::max(a, b) + 2;
    };
    return inside(GetRValue(colour), GetRValue(from), GetRValue(to)) &&
           inside(GetGValue(colour), GetGValue(from), GetGValue(to)) &&
           inside(GetBValue(colour), GetBValue(from), GetBValue(to));
}

std::string hex(COLORREF colour) {
    char text[8];
    wsprintfA(text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// Each part of the gallery with the colours of skin n it must show.
void expectskin(const Gallery& gallery, const Capture& capture, int n) {
    struct Expected {
        Part part;
        const char* from;
        const char* to;
    };
    const Expected parts[] = {
        {Part::face, "face", "face"},
        {Part::labelface, "face", "face"},
        {Part::ownlabelface, "face", "face"},
        {Part::ownedgelight, "light", "light"},
        {Part::normal, "button", "buttonend"},
        {Part::hot, "hover", "hoverend"},
        {Part::pressed, "pressed", "pressedend"},
        {Part::disabled, "face", "face"},
        {Part::editframe, "editborder", "editborder"},
        {Part::combobutton, "button", "buttonend"},
        {Part::groupline, "groupborder", "groupborder"},
        {Part::track, "scroll", "scroll"},
        {Part::header, "header", "headerend"},
        {Part::gridline, "grid", "grid"},
        {Part::selected, "highlight", "highlight"},
    };
    for (const Expected& expected : parts) {
        const COLORREF seen = capture.at(gallery.place(expected.part));
        EXPECT_TRUE(between(seen, colourof(n, expected.from), colourof(n, expected.to)))
            << "skin " << n << ", part " << static_cast<int>(expected.part) << ": " << hex(seen)
            << " is not " << expected.from;
    }
    // The deepest shade of an edge is the skin's shadow, darker still.
    const COLORREF shadow = colourof(n, "shadow");
    const COLORREF deep = RGB(GetRValue(shadow) * 100 / 160, GetGValue(shadow) * 100 / 160,
                              GetBValue(shadow) * 100 / 160);
    const COLORREF seen = capture.at(gallery.place(Part::ownedgeshadow));
    EXPECT_TRUE(between(seen, deep, deep)) << "skin " << n << ": edge shadow " << hex(seen);
}

class Engine : public ::testing::Test {
  protected:
    void SetUp() override {
        module_ = LoadLibraryW(L"SkinH_EL.dll");
        ASSERT_NE(module_, nullptr);
        attach_ = reinterpret_cast<SkinEntry>(
            reinterpret_cast<void*>(GetProcAddress(module_, skinentryname)));
        ASSERT_NE(attach_, nullptr);
    }
    void TearDown() override {
        if (module_) {
            FreeLibrary(module_);
        }
    }
    // Attaches skin n from a block the caller releases at once, as the program does.
    int attachskin(int n) {
        std::vector<unsigned char> block = blockof(n);
        const int result = attach_(block.data(), static_cast<int>(block.size()), "", 0, 0, 0);
        std::fill(block.begin(), block.end(), 0);
        return result;
    }
    HMODULE module_ = nullptr;
    SkinEntry attach_ = nullptr;
};

// The blocks no engine can read, each a way a caller can go wrong.
std::vector<std::pair<const char*, std::vector<unsigned char>>> badblocks() {
    const std::vector<unsigned char> good = blockof(2);
    std::vector<unsigned char> signature = good;
    signature[1] = 'X';
    return {
        {"empty", {}},
        {"truncated", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
        {"signature only", {good.begin(), good.begin() + 4}},
        {"wrong signature", signature},
    };
}

TEST_F(Engine, ABlockThatIsNoSkinLeavesThePlainLook) {
    Gallery before;
    const COLORREF plain = GetSysColor(COLOR_BTNFACE);
    for (auto& [what, block] : badblocks()) {
        SCOPED_TRACE(what);
        // An empty block still has an address: only its size says it is empty.
        unsigned char none = 0;
        EXPECT_EQ(attach_(block.empty() ? &none : block.data(), static_cast<int>(block.size()), "",
                          0, 0, 0),
                  0);
    }
    EXPECT_EQ(attach_(nullptr, 0, "", 0, 0, 0), 0);
    EXPECT_EQ(attach_(nullptr, 9533, "", 0, 0, 0), 0);
    const auto good = blockof(2);
    EXPECT_EQ(attach_(good.data(), -1, "", 0, 0, 0), 0);
    EXPECT_EQ(before.look()->at(before.place(Part::face)), plain);
    Gallery after;
    EXPECT_EQ(after.look()->at(after.place(Part::face)), plain);
}

TEST_F(Engine, ASkinPaintsEveryPartOfTheWindowsThatExistAndOfLaterOnes) {
    Gallery existing;
    ASSERT_EQ(attachskin(2), 1);
    expectskin(existing, *existing.look(), 2);
    Gallery later;
    expectskin(later, *later.look(), 2);
    // The skin draws the list's grid, and the program still reads the style it set.
    EXPECT_TRUE(SendMessageW(later.list(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_GRIDLINES);
}

TEST_F(Engine, AListShowsItsSelectionOnlyWithTheFocusUnlessItAsksAlways) {
    Gallery gallery;
    ASSERT_EQ(attachskin(2), 1);
    HWND list = gallery.list();
    const COLORREF highlight = colourof(2, "highlight");
    ASSERT_NE(GetFocus(), list);
    EXPECT_EQ(gallery.look()->at(gallery.place(Part::selected)), highlight);
    // As the program's list is: the selection hidden while the focus is elsewhere.
    SetWindowLongW(list, GWL_STYLE, GetWindowLongW(list, GWL_STYLE) & ~LVS_SHOWSELALWAYS);
    InvalidateRect(list, nullptr, TRUE);
    EXPECT_NE(gallery.look()->at(gallery.place(Part::selected)), highlight);
    SetFocus(list);
    EXPECT_EQ(gallery.look()->at(gallery.place(Part::selected)), highlight);
}

TEST_F(Engine, AnotherSkinSwitchesEveryWindowAndABadBlockChangesNothing) {
    Gallery gallery;
    ASSERT_EQ(attachskin(2), 1);
    ASSERT_EQ(attachskin(5), 1);
    expectskin(gallery, *gallery.look(), 5);
    for (auto& [what, block] : badblocks()) {
        if (!block.empty()) {
            attach_(block.data(), static_cast<int>(block.size()), "", 0, 0, 0);
        }
    }
    expectskin(gallery, *gallery.look(), 5);
}

// Memory and GDI objects of the process, to see that calls leave nothing behind.
struct Usage {
    SIZE_T privatebytes;
    DWORD gdiobjects;
};

Usage usage() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    // Wine counts private bytes as the page file use and has no count of GDI objects (0).
    return {counters.PagefileUsage, GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)};
}

TEST_F(Engine, RepeatedCallsKeepNoMemory) {
    Gallery gallery;
    const auto bad = badblocks();
    auto round = [&](int i) {
        attachskin(i % 2 ? 2 : 7);
        for (const auto& [what, block] : bad) {
            if (!block.empty()) {
                attach_(block.data(), static_cast<int>(block.size()), "", 0, 0, 0);
            }
        }
        attach_(nullptr, 0, "", 0, 0, 0);
        if (i % 100 == 0) {
            testing::pump(false);
        }
    };
    for (int i = 0; i < 50; ++i) {
        round(i);
    }
    const Usage start = usage();
    constexpr int rounds = 2000;
    for (int i = 0; i < rounds; ++i) {
        round(i);
    }
    const Usage end = usage();
    std::printf("after %d rounds of one skin and five bad blocks: private bytes %+lld, "
                "GDI objects %lu -> %lu\n",
                rounds,
                static_cast<long long>(end.privatebytes) -
                    static_cast<long long>(start.privatebytes),
                start.gdiobjects, end.gdiobjects);
    // A brush kept per call shows as some 300 kilobytes here, thousands of objects on Windows.
    EXPECT_LT(static_cast<long long>(end.privatebytes) - static_cast<long long>(start.privatebytes),
              160 * 1024);
    EXPECT_LE(end.gdiobjects, start.gdiobjects + 10);
}

TEST_F(Engine, UnloadingGivesEveryWindowBackToTheSystem) {
    Gallery gallery;
    ASSERT_EQ(attachskin(2), 1);
    ASSERT_TRUE(FreeLibrary(module_));
    module_ = nullptr;
    const COLORREF plain = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(gallery.look()->at(gallery.place(Part::face)), plain);
    // No creation hook is left pointing into the unloaded engine.
    Gallery later;
    EXPECT_EQ(later.look()->at(later.place(Part::face)), plain);
}

TEST_F(Engine, EverySkinIsDistinctOnTheContactSheet) {
    Gallery gallery;
    testing::Sheet sheet(6, 6, Gallery::width, Gallery::height);
    std::set<std::vector<COLORREF>> looks;
    for (int n = 1; n <= skincount; ++n) {
        ASSERT_EQ(attachskin(n), 1);
        const auto capture = gallery.look();
        expectskin(gallery, *capture, n);
        std::vector<COLORREF> parts;
        for (int part = 0; part <= static_cast<int>(Part::selected); ++part) {
            parts.push_back(capture->at(gallery.place(static_cast<Part>(part))));
        }
        looks.insert(parts);
        const std::string name = parseskin(skinblock(n))->name;
        std::wstring caption(name.size() + 1, L'\0');
        caption.resize(static_cast<std::size_t>(
            MultiByteToWideChar(CP_UTF8, 0, name.c_str(), static_cast<int>(name.size()),
                                caption.data(), static_cast<int>(caption.size()))));
        sheet.place(n - 1, capture->dc(), std::to_wstring(n) + L" " + caption);
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(skincount));
    EXPECT_TRUE(sheet.save(L"skins.png"));
}

} // namespace
} // namespace vantrel
