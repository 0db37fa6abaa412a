// What the system's own controls add to the kit contract: the time list's closed and opened
// heights and Esc, and the word list's styles and shown cells.
#include "tests/win32/driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <imm.h>

namespace vantrel::win32::testing {
namespace {

TEST(Win32Events, TheTimeListIsTwentyHighClosedAndOpensUnderItsBox) {
    Win32Kit kit;
    std::vector<Text> chosen;
    // Only a choice from the list should raise itemchosen. Typing 7 into the edit part and
    // pressing Enter must leave chosen empty.
    kit.open(ui::mainwindow(), Handlers().on("shijian", Event::itemchosen, [&](Window& window) {
        chosen.push_back(window.text("shijian"));
    }));
    HWND combo = controlof(kit, ui::mainwindow(), "shijian");
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 10);
    wchar_t last[8] = {};
    SendMessageW(combo, CB_GETLBTEXT, 9, reinterpret_cast<LPARAM>(last));
    EXPECT_STREQ(last, L"10");
    // CB_ERR here means no item is selected when the window opens.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    RECT closed;
    GetWindowRect(combo, &closed);
    EXPECT_EQ(closed.bottom - closed.top, 20);
    // The brace initializer fills cbSize, which GetComboBoxInfo requires. hwndItem is the edit
    // part and hwndList is the drop-down list.
    COMBOBOXINFO parts{sizeof parts};
    ASSERT_TRUE(GetComboBoxInfo(combo, &parts));
    type(parts.hwndItem, L"7");
    key(kit, parts.hwndItem, VK_RETURN);
    EXPECT_TRUE(chosen.empty());

    // Opened, the list lies under the box, the two no higher than the definition's 160 (the
    // system may end the list after its last row).
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // The pump lets the system show and place the drop-down before its rectangle is read.
    pump(kit, 30);
    RECT list;
    GetWindowRect(parts.hwndList, &list);
    EXPECT_EQ(list.top, closed.bottom);
    EXPECT_LE(list.bottom - closed.top, 160);
    // The lower bound checks that the list really opened to most of the 160, rather than only
    // touching the box.
    EXPECT_GT(list.bottom - closed.top, 120);
    kit.quit(0);
}

TEST(Win32Events, EscWithTheTimeListOpenClosesTheListAlone) {
    Win32Kit kit;
    int destroying = 0;
    kit.open(ui::mainwindow(),
             Handlers().on("", Event::destroying, [&](Window&) { ++destroying; }));
    HWND combo = controlof(kit, ui::mainwindow(), "shijian");
    COMBOBOXINFO parts{sizeof parts};
    ASSERT_TRUE(GetComboBoxInfo(combo, &parts));
    // The focus is put on the edit part so that the Esc that key posts goes where the combo box
    // handles it.
    SetFocus(parts.hwndItem);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    pump(kit, 30);
    ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    key(kit, parts.hwndItem, VK_ESCAPE);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(destroying, 0);
    ASSERT_NE(kit.find(ui::mainwindow()), nullptr);
    kit.quit(0);
}

TEST(Win32Events, TheWordListIsAnOwnerDataListThatMovesByKeys) {
    Win32Kit kit;
    std::vector<Text> current;
    kit.open(ui::librarywindow(),
             Handlers().on("xinxi", Event::currentchanged, [&](Window& window) {
                 const int row = window.selectedrow("xinxi");
                 current.push_back(row < 0 ? "none" : window.cell("xinxi", row, 1));
             }));
    Window& window = *kit.find(ui::librarywindow());
    HWND list = controlof(kit, ui::librarywindow(), "xinxi");
    const LONG style = GetWindowLongW(list, GWL_STYLE);
    EXPECT_TRUE(style & LVS_OWNERDATA);
    EXPECT_TRUE(style & LVS_SINGLESEL);
    EXPECT_FALSE(style & LVS_SHOWSELALWAYS);
    EXPECT_EQ(ListView_GetExtendedListViewStyle(list) & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));

    // The list is owner-data, so ListView_GetItemText below gets its text from the owner through
    // the list's display-info notification, not from stored items.
    window.setrows("xinxi", {{"3", "春风"_t, "2"}, {"2", "明月"_t, "2"}, {"1", "山"_t, "1"}});
    pump(kit, 30);
    EXPECT_EQ(ListView_GetItemCount(list), 3);
    wchar_t shown[16] = {};
    ListView_GetItemText(list, 1, 1, shown, 16);
    EXPECT_STREQ(shown, L"明月");

    auto rowpoint = [&](int row) {
        RECT rect;
        ListView_GetItemRect(list, row, &rect, LVIR_BOUNDS);
        // The point is 70 pixels in from the row's left edge and at its vertical middle, taken
        // from the bounds of the given row.
        return POINT{rect.left + 70, (rect.top + rect.bottom) / 2};
    };
    SetFocus(list);
    press(list, rowpoint(1));
    release(list, rowpoint(1));
    pump(kit, 30);
    // The row already current is no change.
    press(list, rowpoint(1));
    release(list, rowpoint(1));
    pump(kit, 30);
    // The first click makes row 1 current, which is one event. The second click on that same row
    // adds none.
    EXPECT_EQ(current.size(), 1u);
    key(kit, list, VK_DOWN);
    ASSERT_EQ(current.size(), 2u);
    EXPECT_EQ(current.back(), "山"_t);
    EXPECT_EQ(window.selectedrow("xinxi"), 2);

    window.setrows("xinxi", {{"9", "新"_t, "1"}, {"8", "旧"_t, "1"}, {"7", "水"_t, "1"}});
    pump(kit, 30);
    // After the rows are replaced, nothing may stay focused or selected. The old row 2 must not
    // carry over to the new rows.
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), -1);
    EXPECT_EQ(window.selectedrow("xinxi"), -1);
    kit.quit(0);
}

BOOL CALLBACK listchild(HWND child, LPARAM found) {
    // EnumChildWindows also walks grandchildren, so every descendant of the game window is
    // collected.
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
    return TRUE;
}

bool hasinputcontext(HWND window) {
    // ImmGetContext gives null when no input context is associated. It is released at once because
    // only its presence matters.
    HIMC context = ImmGetContext(window);
    ImmReleaseContext(window, context);
    return context != nullptr;
}

// An input method composes only for a window with an input context: the game window and its
// controls have none, so B and "." reach the game; the library's word box still takes Chinese.
TEST(Win32Events, NoWindowOfTheGameHasAnInputContext) {
    Win32Kit kit;
    kit.open(ui::gamewindow(), {});
    kit.open(ui::librarywindow(), {});
    HWND game = frameof(kit, ui::gamewindow());
    std::vector<HWND> windows{game};
    EnumChildWindows(game, listchild, reinterpret_cast<LPARAM>(&windows));
    // More than five windows are expected, the frame and its descendants, so the loop cannot pass
    // on an empty or near-empty set.
    EXPECT_GT(windows.size(), 5u);
    for (HWND each : windows) {
        wchar_t type[64] = {};
        GetClassNameW(each, type, 64);
        EXPECT_FALSE(hasinputcontext(each)) << "a window of class " << type;
    }
    // The word box ciyu must still have a context, which shows that the check can fail.
    EXPECT_TRUE(hasinputcontext(controlof(kit, ui::librarywindow(), "ciyu")));
    kit.quit(0);
}

} // namespace
} // namespace vantrel::win32::testing
