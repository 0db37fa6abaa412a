// Every window drawn from its definition at 96 DPI and again after a move to a 144-DPI screen:
// outer and client size, each control's place and size, fonts and the pictures' places; the
// animated banner and the game word that shrinks to fit.
#include "kit/win32/labelbox.h"
#include "kit/win32/picturebox.h"
#include "tests/win32/driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace vantrel::win32::testing {
namespace {

const ui::Window* const windows[] = {&ui::mainwindow(), &ui::librarywindow(), &ui::gamewindow(),
                                     &ui::resultswindow()};

// Timers, file dialogs and stores have no window, and checklayout expects controlof to give
// nullptr for them.
bool visual(const ui::Control& control) {
    return control.kind != ui::Kind::timer && control.kind != ui::Kind::filedialog &&
           control.kind != ui::Kind::store;
}

int at(int value, int dpi) {
    // MulDiv scales from 96 DPI with rounding. For example, at(20, 144) is 30 and at(468, 144) is
    // 702.
    return MulDiv(value, dpi, 96);
}

// A control inside a holder gets the holder's position added, each scaled on its own. For example,
// at 144 DPI a control at x 10 inside a holder at x 20 expects 15 + 30 = 45. The holder must
// exist, because it is dereferenced unchecked.
RECT expected(const ui::Window& definition, const ui::Control& control, int dpi) {
    int x = at(control.x, dpi);
    int y = at(control.y, dpi);
    if (!control.parent.empty()) {
        const ui::Control* holder = ui::findcontrol(definition, control.parent);
        x += at(holder->x, dpi);
        y += at(holder->y, dpi);
    }
    return {x, y, x + at(control.width, dpi), y + at(control.height, dpi)};
}

// Rectangles compare and print as "x,y wxh".
std::string shown(const RECT& r) {
    // Comparing strings rather than RECTs makes a failure print the two rectangles readably.
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

void checklayout(Win32Kit& kit, const ui::Window& definition, int dpi) {
    HWND frame = frameof(kit, definition);
    ASSERT_NE(frame, nullptr);
    // The kit's window must report the DPI it is checked at, 96 at first and 144 after
    // WM_DPICHANGED.
    EXPECT_EQ(kit.find(definition)->dpi(), dpi);
    // The definition's size is the outer one; the client area is what the system's frame for
    // the style leaves.
    RECT outer;
    GetWindowRect(frame, &outer);
    EXPECT_EQ(outer.right - outer.left, at(definition.width, dpi));
    EXPECT_EQ(outer.bottom - outer.top, at(definition.height, dpi));
    const LONG style = GetWindowLongW(frame, GWL_STYLE);
    RECT client;
    GetClientRect(frame, &client);
    if (dpi == 96) {
        // At another DPI Wine reports a scaled frame but draws the 96-DPI one: only the outer
        // size is sure there.
        RECT edges{};
        // bFALSE means no menu. If the style's frame takes 16 by 39 pixels, a definition 300 wide
        // and 200 high expects a 284 by 161 client area.
        AdjustWindowRectEx(&edges, static_cast<DWORD>(style), FALSE,
                           static_cast<DWORD>(GetWindowLongW(frame, GWL_EXSTYLE)));
        EXPECT_EQ(client.right, definition.width - (edges.right - edges.left));
        EXPECT_EQ(client.bottom, definition.height - (edges.bottom - edges.top));
    }
    // At any DPI the client area must be strictly smaller than the outer size.
    EXPECT_LT(client.right, at(definition.width, dpi));
    EXPECT_LT(client.bottom, at(definition.height, dpi));
    EXPECT_EQ((style & WS_MINIMIZEBOX) != 0, definition.minimizebox);
    // Neither a maximize box nor a sizing frame is allowed, whatever the definition says.
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    // Both a big and a small icon must be set.
    EXPECT_NE(SendMessageW(frame, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(frame, WM_GETICON, ICON_SMALL, 0), 0);
    for (const ui::Control& control : definition.controls) {
        SCOPED_TRACE(std::string(control.name));
        HWND handle = controlof(kit, definition, control.name);
        if (!visual(control)) {
            EXPECT_EQ(handle, nullptr);
            continue;
        }
        ASSERT_NE(handle, nullptr);
        EXPECT_TRUE(IsWindowVisible(handle));
        EXPECT_TRUE(IsWindowEnabled(handle));
        // Every visual control, even one with a holder, is a direct child of the frame. That is
        // why expected adds the holder's offset itself.
        EXPECT_EQ(GetParent(handle), frame);
        EXPECT_EQ(shown(placeof(handle)), shown(expected(definition, control, dpi)));
        EXPECT_EQ((GetWindowLongW(handle, GWL_STYLE) & WS_TABSTOP) != 0, control.tabstop);
        if (control.kind == ui::Kind::picture) {
            // Pictures have no font to check.
            continue;
        }
        LOGFONTW font{};
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(handle, WM_GETFONT, 0, 0)),
                               sizeof font, &font));
        // A negative lfHeight is the character height in pixels. A control with no face expects
        // the 12-pixel default, so at 144 DPI a default-font control expects -18.
        EXPECT_EQ(font.lfHeight, -at(control.font.face.empty() ? 12 : control.font.pixels, dpi));
        EXPECT_EQ(font.lfWeight, control.font.bold ? FW_BOLD : FW_NORMAL);
        if (control.kind == ui::Kind::list) {
            for (std::size_t column = 0; column < control.columns.size(); ++column) {
                // Each list column's width is scaled on its own with the same rounding.
                EXPECT_EQ(ListView_GetColumnWidth(handle, static_cast<int>(column)),
                          at(control.columns[column].width, dpi));
            }
        }
    }
    // The pictures keep the places the definitions work out for them.
    if (&definition == &ui::mainwindow()) {
        const std::pair<const char*, RECT> pictures[] = {
            {"图片框8", {54, 14, 54 + 468, 14 + 60}},
            {"图片框7", {6, 0, 6 + 200, 77}},
            {"图片框5", {1, 0, 1 + 23, 25}},
            {"图片框6", {0, 25, 280, 25 + 149}},
        };
        for (const auto& [name, place] : pictures) {
            // shownrect is where the picture is drawn, checked against the fixed 96-DPI place with
            // each edge scaled.
            const RECT drawn = kit.find(definition)->picture(name)->shownrect();
            const RECT scaled{at(place.left, dpi), at(place.top, dpi), at(place.right, dpi),
                              at(place.bottom, dpi)};
            EXPECT_EQ(shown(drawn), shown(scaled)) << name;
        }
    }
}

TEST(Win32Geometry, EveryControlLiesWhereItsDefinitionPutsItAt96And144Dpi) {
    for (const ui::Window* definition : windows) {
        SCOPED_TRACE(std::string(definition->id));
        Win32Kit kit;
        // Each definition gets a fresh kit, so a DPI change on one window cannot reach the next.
        kit.open(*definition, {});
        checklayout(kit, *definition, 96);
        // The system tells a window that moved to a screen of 144 DPI where it may go.
        HWND frame = frameof(kit, *definition);
        RECT proposed{10, 20, 10 + 900, 20 + 700};
        // Both words of wParam carry the new DPI, and lParam points to the rectangle the system
        // suggests.
        SendMessageW(frame, WM_DPICHANGED, MAKEWPARAM(144, 144),
                     reinterpret_cast<LPARAM>(&proposed));
        checklayout(kit, *definition, 144);
        RECT outer;
        GetWindowRect(frame, &outer);
        // Only the suggested top-left is expected. The size comes from scaling the definition,
        // which checklayout has already checked, not from the 900x700 suggestion.
        EXPECT_EQ(outer.left, 10);
        EXPECT_EQ(outer.top, 20);
        kit.quit(0);
    }
}

TEST(Win32Geometry, TheBannerPlaysItsFourFramesWithTheirOwnDelays) {
    Win32Kit kit;
    kit.open(ui::mainwindow(), {});
    PictureBox* banner = kit.find(ui::mainwindow())->picture("图片框8");
    ASSERT_EQ(banner->framecount(), 4);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(banner->delay(frame), 200);
    }
    EXPECT_EQ(kit.find(ui::mainwindow())->picture("图片框6")->framecount(), 1);
    // The recording starts from the current frame, and the expected list requires that to be 0.
    std::vector<int> seen{banner->currentframe()};
    // The condition runs on each pump wakeup and records only changes. Five changes at 200 ms each
    // take about a second, well inside the 3000 ms limit.
    pump(kit, 3000, [&] {
        if (banner->currentframe() != seen.back()) {
            seen.push_back(banner->currentframe());
        }
        return seen.size() >= 6;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    kit.quit(0);
}

} // namespace
} // namespace vantrel::win32::testing

namespace vantrel::win32::testing {
namespace {

TEST(Win32Geometry, TheGameWordShrinksInItsOwnFaceOnlyWhenItIsWiderThanItsLabel) {
    Win32Kit kit;
    kit.open(ui::gamewindow(), {});
    HWND label = controlof(kit, ui::gamewindow(), "xianshibiaoqian");
    auto* font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    RECT area;
    GetClientRect(label, &area);
    HDC dc = GetDC(label);
    // fittedfont gives nullptr when the word already fits the label's client width.
    EXPECT_EQ(fittedfont(dc, font, L"苹果", area.right), nullptr);
    const std::wstring longword = L"一二三四五六七八";
    HFONT fitted = fittedfont(dc, font, longword, area.right);
    // A word too wide gets a new font. The test checks its size range and weight, measures the
    // word with it, and deletes it afterwards.
    ASSERT_NE(fitted, nullptr);
    LOGFONTW shape{};
    GetObjectW(fitted, sizeof shape, &shape);
    EXPECT_GT(-shape.lfHeight, 50);
    EXPECT_LT(-shape.lfHeight, 200);
    EXPECT_EQ(shape.lfWeight, FW_BOLD);
    // The fitted font is selected only to measure the word, and the old one is put back before the
    // font is deleted.
    HGDIOBJ old = SelectObject(dc, fitted);
    SIZE size{};
    GetTextExtentPoint32W(dc, longword.c_str(), static_cast<int>(longword.size()), &size);
    SelectObject(dc, old);
    EXPECT_LE(size.cx, area.right);
    DeleteObject(fitted);
    ReleaseDC(label, dc);
    kit.quit(0);
}

// The pixels unlike the background (the top left one) of what the screen shows of the window.
int ink(HWND window) {
    // RDW_UPDATENOW paints at once, so the copy below holds the new drawing and not what was on
    // screen before.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT area;
    GetClientRect(window, &area);
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
    // The top-left pixel is taken as the background, so ink counts every pixel of another colour.
    const COLORREF background = GetPixel(memory, 0, 0);
    int found = 0;
    for (int y = 0; y < area.bottom; ++y) {
        for (int x = 0; x < area.right; ++x) {
            found += GetPixel(memory, x, y) != background;
        }
    }
    // The bitmap must be unselected before DeleteObject, so the old object goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return found;
}

// The import hint's wrapped text shows whole at 96 and at 144 DPI: as much of it as the same
// label shows with room to spare.
TEST(Win32Geometry, AWrappedLabelShowsAllItsLines) {
    Win32Kit kit;
    kit.open(ui::librarywindow(), {});
    HWND frame = frameof(kit, ui::librarywindow());
    const ui::Control& control = *ui::findcontrol(ui::librarywindow(), "标签4");
    // The popup is only a parent for the roomy label and lies outside the library window.
    HWND aside = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 880, 760,
                                 1000, 400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (const int dpi : {96, 144}) {
        if (dpi == 144) {
            RECT proposed{10, 20, 10 + 900, 20 + 700};
            SendMessageW(frame, WM_DPICHANGED, MAKEWPARAM(144, 144),
                         reinterpret_cast<LPARAM>(&proposed));
        }
        HWND label = controlof(kit, ui::librarywindow(), "标签4");
        RECT area;
        GetClientRect(label, &area);
        // The roomy label is built from the same definition with the label's current font,
        // including the font after a DPI change, and is three times as wide and high. Its ink is
        // the whole text.
        LabelBox roomy(control, aside, 1);
        roomy.setfont(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        SetWindowPos(roomy.handle(), nullptr, 0, 0, area.right * 3, area.bottom * 3,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        const int whole = ink(roomy.handle());
        EXPECT_GT(whole, 0);
        // The real label must show at least 95% of that ink. For example, whole 4000 needs at
        // least 3800.
        EXPECT_GE(ink(label), whole * 95 / 100) << dpi << " DPI";
        // Each DPI gets a new roomy label, and the old one is destroyed before the loop goes on.
        DestroyWindow(roomy.handle());
    }
    DestroyWindow(aside);
    kit.quit(0);
}

} // namespace
} // namespace vantrel::win32::testing
