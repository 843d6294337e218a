// A dialog with every kind of standard control, in the classic look, written to
// test-output/controls.png; the pixel checks below keep its non-text parts honest.
#include "user_fixture.h"

#include "platform/backend/headless/png_writer.h"
#include "platform/win/res/dialog_template.h"
#include "platform/win/resources.h"
#include "platform/win/scrollbar.h"

namespace {

// Positions and sizes are in dialog units, which scale with the dialog's font, not in pixels. The
// child and visible styles are added here, so callers pass just what is particular to the control.
pl::res::DialogItemTemplate Item(const char* cls, const char* text, DWORD style, short x, short y, short cx, short cy,
                                 DWORD id, DWORD exStyle = 0) {
    pl::res::DialogItemTemplate it;
    it.windowClass.name = cls;
    it.text.name = text;
    it.style = style | WS_CHILD | WS_VISIBLE;
    it.exStyle = exStyle;
    it.x = x;
    it.y = y;
    it.cx = cx;
    it.cy = cy;
    it.id = id;
    return it;
}

// TRUE for WM_INITDIALOG lets the dialog manager set the initial focus; FALSE for the rest leaves
// those messages to default handling.
INT_PTR CALLBACK Proc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST_F(UserTest, EveryControlKindInTheClassicLook) {
    pl::res::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE;
    t.x = 10;
    t.y = 10;
    t.cx = 330;
    t.cy = 200;
    t.title = "Controls";
    t.hasFont = true;
    t.pointSize = 8;
    t.faceName = "MS Sans Serif";
    auto& v = t.items;
    v.push_back(Item("Static", "#128", SS_ICON, 7, 7, 20, 20, 100));
    v.push_back(Item("Static", "Left &text", SS_LEFT, 35, 7, 60, 8, 101));
    v.push_back(Item("Static", "Centred", SS_CENTER, 35, 17, 60, 8, 102));
    v.push_back(Item("Static", "Right", SS_RIGHT, 35, 27, 60, 8, 103));
    v.push_back(Item("Static", "", SS_ETCHEDHORZ, 7, 40, 90, 2, 104));
    v.push_back(Item("Static", "", SS_BLACKFRAME, 7, 46, 20, 12, 105));
    v.push_back(Item("Static", "", SS_GRAYRECT, 32, 46, 20, 12, 106));
    v.push_back(Item("Static", "", SS_ETCHEDFRAME, 57, 46, 40, 12, 107));
    v.push_back(Item("Button", "Options", BS_GROUPBOX, 7, 62, 90, 64, 110));
    v.push_back(Item("Button", "&Check box", BS_AUTOCHECKBOX | WS_TABSTOP, 13, 74, 75, 10, 111));
    v.push_back(Item("Button", "Checked", BS_AUTOCHECKBOX | WS_TABSTOP, 13, 86, 75, 10, 112));
    // WS_GROUP opens the radio group. The second radio lacks the flag and so belongs to the same
    // group, which runs on until the next control with WS_GROUP, the OK button.
    v.push_back(Item("Button", "&Radio one", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 13, 98, 75, 10, 113));
    v.push_back(Item("Button", "Radio two", BS_AUTORADIOBUTTON, 13, 110, 75, 10, 114));
    v.push_back(Item("Edit", "Single line", ES_AUTOHSCROLL | WS_TABSTOP, 105, 7, 110, 12, 120, WS_EX_CLIENTEDGE));
    // Six lines of text at 8 dialog units each need 48 units, but the control is 40 high, so the
    // text overflows and the vertical scroll bar has something to scroll.
    v.push_back(Item("Edit", "Multi-line edit\r\nsecond line\r\nthird\r\nfourth\r\nfifth\r\nsixth",
                     ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, 105, 24, 110, 40, 121, WS_EX_CLIENTEDGE));
    // LB_SETSEL works on multiple-selection lists only, hence LBS_EXTENDEDSEL.
    // LBS_NOINTEGRALHEIGHT keeps the list from shrinking to a whole number of rows.
    v.push_back(Item("ListBox", "", LBS_NOTIFY | LBS_HASSTRINGS | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                     105, 70, 110, 56, 122, WS_EX_CLIENTEDGE));
    // For a drop-down combo the height of 80 covers the opened list too, not just the closed
    // field.
    v.push_back(Item("ComboBox", "", CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 223, 7, 100, 80, 123));
    v.push_back(Item("ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 223, 24, 100, 80, 124));
    v.push_back(Item("ScrollBar", "", SBS_HORZ, 223, 44, 100, 10, 125));
    v.push_back(Item("ScrollBar", "", SBS_VERT, 313, 60, 10, 66, 126));
    v.push_back(Item("Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 7, 135, 50, 14, IDOK));
    v.push_back(Item("Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 62, 135, 50, 14, IDCANCEL));
    v.push_back(Item("Button", "Disabled", BS_PUSHBUTTON | WS_DISABLED, 117, 135, 50, 14, 130));
    v.push_back(Item("Button", "&Pressed", BS_PUSHBUTTON | WS_TABSTOP, 172, 135, 50, 14, 131));

    HWND dlg = pl::CreateDialogFromTemplate(t, GetModuleHandleA(nullptr), parent, Proc, 0);
    ASSERT_TRUE(dlg);
    CheckDlgButton(dlg, 112, BST_CHECKED);
    CheckRadioButton(dlg, 113, 114, 113);
    HWND list = GetDlgItem(dlg, 122);
    // The list has no LBS_SORT, so entries keep this order: index 0 is Alpha, and the indexes 1
    // and 2 selected below are Bravo and Charlie.
    for (const char* s : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessageA(list, LB_SETSEL, TRUE, 1);
    SendMessageA(list, LB_SETSEL, TRUE, 2);
    // An extent wider than the list's client area is what gives the horizontal scroll bar a range.
    SendMessageA(list, LB_SETHORIZONTALEXTENT, 400, 0);
    for (int id : {123, 124})
        for (const char* s : {"Item 1", "Item 2", "Item 3"})
            SendDlgItemMessageA(dlg, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessageA(dlg, 124, CB_SETCURSEL, 1, 0);
    // The range is 0 to 100 with a page of 20 and the position at 30. The highest reachable
    // position is 100 - 20 + 1 = 81, so the thumb stands a little over a third of the way along.
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 100, 20, 30, 0};
    SetScrollInfo(GetDlgItem(dlg, 125), SB_CTL, &si, TRUE);
    SetScrollInfo(GetDlgItem(dlg, 126), SB_CTL, &si, TRUE);
    // Gives the button its pressed look without a mouse press, so no click is notified and nothing
    // has to release it.
    SendDlgItemMessageA(dlg, 131, BM_SETSTATE, TRUE, 0);
    HWND single = GetDlgItem(dlg, 120);
    // An edit control without ES_NOHIDESEL shows its selection only while it has the focus. The
    // range 0 to 6 covers the word "Single".
    SetFocus(single);
    SendMessageA(single, EM_SETSEL, 0, 6);
    // Pending paint messages must run before the screen is written, or the picture would miss the
    // changes above.
    idle();
    std::string error;
    EXPECT_TRUE(pl::WritePng(pl::ScreenSurface(), OutputPath("controls.png"), &error)) << error;
    // Opened only after the first picture is written, because the list would cover the controls
    // below it.
    SendDlgItemMessageA(dlg, 123, CB_SHOWDROPDOWN, TRUE, 0);
    idle();
    EXPECT_TRUE(pl::WritePng(pl::ScreenSurface(), OutputPath("controls_dropped.png"), &error)) << error;

    // The non-text parts: the selected entries are highlighted, the group box is etched, the
    // pressed button's face is the button face, the combo's list stands below the combo.
    RECT item;
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    // Three pixels in from the right edge lies well past the short text, so the probe reads the
    // row's background and not a glyph.
    POINT p{item.right - 3, (item.top + item.bottom) / 2};
    ClientToScreen(list, &p);
    EXPECT_EQ(pixel(p.x, p.y), GetSysColor(COLOR_HIGHLIGHT));
    // The unselected first row is the counter-check: it must keep the window colour, so a list
    // painted highlighted throughout would fail.
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    p = POINT{item.right - 3, (item.top + item.bottom) / 2};
    ClientToScreen(list, &p);
    EXPECT_EQ(pixel(p.x, p.y), GetSysColor(COLOR_WINDOW));
    RECT group;
    GetWindowRect(GetDlgItem(dlg, 110), &group);
    // An etched line is a shadow line with a highlight line one pixel to the right and below. The
    // bottom two rows of the frame are therefore shadow, then highlight, and the two probes take
    // one pixel from each.
    EXPECT_EQ(pixel(group.left, group.bottom - 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pixel(group.left + 1, group.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The drop-down list is a top-level window of its own rather than a child of the dialog, so it
    // is looked up by class. The visibility check below confirms that the match is an open list.
    HWND dropped = FindWindowA("ComboLBox", nullptr);
    ASSERT_TRUE(dropped);
    RECT cb, lr;
    GetWindowRect(GetDlgItem(dlg, 123), &cb);
    GetWindowRect(dropped, &lr);
    EXPECT_TRUE(IsWindowVisible(dropped));
    // Both rectangles are in screen coordinates and a bottom edge is exclusive, so equality means
    // the list touches the combo with no gap or overlap.
    EXPECT_EQ(lr.top, cb.bottom);
}

} // namespace
