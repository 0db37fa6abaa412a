// Each kind of event from real input messages: pressed on the way down and never from the
// keyboard, clicked, a list item chosen but not typed, changed once for every write, the
// current row changed by the operator only, timer ticks, and closing by the close box and Esc.
#include "tests/win32/driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace vantrel::win32::testing {
namespace {

TEST(Win32Events, ALabelActsWhenTheLeftButtonGoesDown) {
    Win32Kit kit;
    int pressed = 0;
    kit.open(ui::mainwindow(), Handlers().on("标签3", Event::pressed, [&](Window&) { ++pressed; }));
    HWND label = controlof(kit, ui::mainwindow(), "标签3");
    press(label);
    EXPECT_EQ(pressed, 1);
    release(label);
    SendMessageW(label, WM_RBUTTONDOWN, MK_RBUTTON, 0);
    SendMessageW(label, WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(pressed, 1);
    kit.quit(0);
}

TEST(Win32Events, AButtonIsPressedByTheMouseOnlyAndClickedByMouseOrKeyboard) {
    Win32Kit kit;
    int pressed = 0;
    int clicked = 0;
    kit.open(ui::gamewindow(), Handlers()
                                   .on("zhengquebtn", Event::pressed, [&](Window&) { ++pressed; })
                                   .on("zhengquebtn", Event::clicked, [&](Window&) { ++clicked; }));
    HWND button = controlof(kit, ui::gamewindow(), "zhengquebtn");
    press(button);
    pump(kit, 20);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(clicked, 0);
    release(button);
    pump(kit, 20);
    EXPECT_EQ(clicked, 1);
    SetFocus(button);
    key(kit, button, VK_SPACE);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(clicked, 2);
    kit.quit(0);
}

TEST(Win32Events, PickingFromTheTimeListChoosesTypingDoesNot) {
    Win32Kit kit;
    std::vector<Text> chosen;
    kit.open(ui::mainwindow(), Handlers().on("shijian", Event::itemchosen, [&](Window& window) {
        chosen.push_back(window.text("shijian"));
    }));
    HWND combo = controlof(kit, ui::mainwindow(), "shijian");
    Window& window = *kit.find(ui::mainwindow());
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 10);
    wchar_t last[8] = {};
    SendMessageW(combo, CB_GETLBTEXT, 9, reinterpret_cast<LPARAM>(last));
    EXPECT_STREQ(last, L"10");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(window.text("shijian"), "");
    RECT closed;
    GetWindowRect(combo, &closed);
    EXPECT_EQ(closed.bottom - closed.top, 20);

    COMBOBOXINFO parts{sizeof parts};
    ASSERT_TRUE(GetComboBoxInfo(combo, &parts));
    type(parts.hwndItem, L"7");
    key(kit, parts.hwndItem, VK_RETURN);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(window.text("shijian"), "7");

    // Opened, the list lies under the box, the two no higher than the definition's 160 (the
    // system may end the list after its last row).
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    pump(kit, 30);
    RECT list;
    GetWindowRect(parts.hwndList, &list);
    EXPECT_EQ(list.top, closed.bottom);
    EXPECT_LE(list.bottom - closed.top, 160);
    EXPECT_GT(list.bottom - closed.top, 120);
    SendMessageW(parts.hwndList, LB_SETTOPINDEX, 9, 0);
    RECT ten;
    SendMessageW(parts.hwndList, LB_GETITEMRECT, 9, reinterpret_cast<LPARAM>(&ten));
    const POINT middle{(ten.left + ten.right) / 2, (ten.top + ten.bottom) / 2};
    SendMessageW(parts.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
    SendMessageW(parts.hwndList, WM_LBUTTONUP, 0, MAKELPARAM(middle.x, middle.y));
    pump(kit, 30);
    EXPECT_EQ(chosen, std::vector<Text>{"10"});
    EXPECT_EQ(window.text("shijian"), "10");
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

TEST(Win32Events, EveryWriteOfAnEditBoxIsOneChangeHandledAtOnce) {
    Win32Kit kit;
    std::vector<Text> seen;
    kit.open(ui::librarywindow(), Handlers().on("ciyu", Event::changed, [&](Window& window) {
        seen.push_back(window.text("ciyu"));
        window.settext("zishu", std::to_string(window.text("ciyu").size()));
    }));
    Window& window = *kit.find(ui::librarywindow());
    window.settext("ciyu", "花"_t);
    EXPECT_EQ(seen, std::vector<Text>{"花"_t});
    EXPECT_EQ(window.text("zishu"), "2");
    window.settext("ciyu", "花"_t);
    EXPECT_EQ(seen.size(), 2u);
    HWND edit = controlof(kit, ui::librarywindow(), "ciyu");
    SendMessageW(edit, EM_SETSEL, 1, 1);
    type(edit, L"x");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), "花x"_t);
    EXPECT_EQ(window.text("zishu"), "3");
    // Labels have no such event; bytes that are no GBK read back as written.
    window.settext("tiaoshu", "\x81\x20\xff");
    EXPECT_EQ(window.text("tiaoshu"), "\x81\x20\xff");
    EXPECT_EQ(seen.size(), 3u);
    kit.quit(0);
}

TEST(Win32Events, TheCurrentRowChangesByTheOperatorNeverByAFill) {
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

    window.setrows("xinxi", {{"3", "春风"_t, "2"}, {"2", "明月"_t, "2"}, {"1", "山"_t, "1"}});
    pump(kit, 30);
    EXPECT_EQ(window.rowcount("xinxi"), 3);
    EXPECT_EQ(ListView_GetItemCount(list), 3);
    EXPECT_EQ(window.cell("xinxi", 1, 1), "明月"_t);
    EXPECT_EQ(window.cell("xinxi", 3, 0), "");
    EXPECT_EQ(window.selectedrow("xinxi"), -1);
    wchar_t shown[16] = {};
    ListView_GetItemText(list, 1, 1, shown, 16);
    EXPECT_STREQ(shown, L"明月");
    EXPECT_TRUE(current.empty());

    auto rowpoint = [&](int row) {
        RECT rect;
        ListView_GetItemRect(list, row, &rect, LVIR_BOUNDS);
        return POINT{rect.left + 70, (rect.top + rect.bottom) / 2};
    };
    SetFocus(list);
    press(list, rowpoint(1));
    release(list, rowpoint(1));
    pump(kit, 30);
    EXPECT_EQ(current, std::vector<Text>{"明月"_t});
    press(list, rowpoint(1));
    release(list, rowpoint(1));
    pump(kit, 30);
    EXPECT_EQ(current.size(), 1u);
    key(kit, list, VK_DOWN);
    ASSERT_EQ(current.size(), 2u);
    EXPECT_EQ(current.back(), "山"_t);
    EXPECT_EQ(window.selectedrow("xinxi"), 2);

    window.setrows("xinxi", {{"9", "新"_t, "1"}});
    pump(kit, 30);
    EXPECT_EQ(current.size(), 2u);
    EXPECT_EQ(window.selectedrow("xinxi"), -1);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), -1);
    kit.quit(0);
}

TEST(Win32Events, TheTimerRunsFromCreationAndStopsAtPeriodZero) {
    Win32Kit kit;
    int ticks = 0;
    kit.open(ui::gamewindow(), Handlers().on("时钟1", Event::tick, [&](Window&) { ++ticks; }));
    pump(kit, 1500, [&] { return ticks > 0; });
    EXPECT_EQ(ticks, 1);
    Window& window = *kit.find(ui::gamewindow());
    window.setperiod("时钟1", 10);
    pump(kit, 1000, [&] { return ticks >= 4; });
    EXPECT_GE(ticks, 4);
    window.setperiod("时钟1", 0);
    const int stopped = ticks;
    pump(kit, 100);
    EXPECT_EQ(ticks, stopped);
    kit.quit(0);
}

TEST(Win32Events, EscFromWhicheverControlHasTheFocusClosesTheWindow) {
    const std::pair<const ui::Window*, const char*> focused[] = {
        {&ui::librarywindow(), "ciyu"},  {&ui::librarywindow(), "zishu"},
        {&ui::librarywindow(), "xinxi"}, {&ui::librarywindow(), "zengjiabtn"},
        {&ui::mainwindow(), "shijian"},  {&ui::gamewindow(), "zhengquebtn"},
    };
    for (const auto& [definition, name] : focused) {
        Win32Kit kit;
        int destroying = 0;
        kit.open(*definition, Handlers().on("", Event::destroying, [&](Window&) { ++destroying; }));
        Win32Window& window = *kit.find(*definition);
        HWND control = window.control(name);
        COMBOBOXINFO parts{sizeof parts};
        if (GetComboBoxInfo(control, &parts)) {
            control = parts.hwndItem;
        }
        SetFocus(control);
        key(kit, control, VK_ESCAPE);
        EXPECT_EQ(destroying, 1) << name;
        EXPECT_FALSE(window.alive()) << name;
    }
}

TEST(Win32Events, TheCloseBoxAndEscBothDestroyAfterTheDestroyingEvent) {
    for (const bool escape : {false, true}) {
        Win32Kit kit;
        std::vector<std::string> log;
        kit.open(ui::resultswindow(), Handlers().on("", Event::destroying, [&](Window& window) {
            log.push_back(window.alive() ? "destroying" : "late");
        }));
        Win32Window& window = *kit.find(ui::resultswindow());
        HWND frame = window.handle();
        if (escape) {
            key(kit, frame, VK_ESCAPE);
        } else {
            SendMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        EXPECT_EQ(log, std::vector<std::string>{"destroying"});
        EXPECT_FALSE(window.alive());
        EXPECT_FALSE(IsWindow(frame));
        EXPECT_EQ(window.text("zonggong"), "");
        EXPECT_EQ(kit.run(), 0);
    }
}

} // namespace
} // namespace vantrel::win32::testing
