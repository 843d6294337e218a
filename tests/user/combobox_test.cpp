/*
 * Exercises the combo box by messages and by simulated keys and clicks, checking its heights, its
 * drop-down list, its edit field and the list messages it answers. Each test creates one combo box
 * with id 5 and reads back the command codes that the parent received for that id, so the order of
 * notifications is checked along with the state. The list is a top-level window of its own, and
 * its visibility is checked next to the combo box's dropped state.
 */
#include "user_fixture.h"

namespace {

class ComboTest : public UserTest {
protected:
    // The height passed here is that of the dropped control and not of the closed field. The
    // strings are added out of order and CBS_SORT arranges them, so "Item 1", "Item 2" and "Item
    // 3" have the indexes 0, 1 and 2.
    HWND combo(DWORD kind = CBS_DROPDOWN, int height = 100) {
        HWND c = control("ComboBox", "", kind | CBS_SORT | WS_VSCROLL | WS_TABSTOP, RECT{20, 20, 170, 20 + height}, 5);
        for (const char* s : {"Item 3", "Item 1", "Item 2"}) SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        idle();
        return c;
    }
    // The list is no child of the combo box, so it is looked up by class alone. That is
    // unambiguous only while a single combo box exists.
    HWND dropList() {
        return FindWindowA("ComboLBox", nullptr);
    }
    std::string fieldText(HWND c) {
        char buf[64] = {};
        GetWindowTextA(c, buf, sizeof buf);
        return buf;
    }
};

TEST_F(ComboTest, HeightsOfTheClosedFieldTheListAndTheItems) {
    HWND c = combo();
    // An index of -1 asks for the selection field, and 0 or more for entries of the list. The
    // closed window is 6 pixels higher than the field.
    int field = static_cast<int>(SendMessageA(c, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    RECT r;
    GetWindowRect(c, &r);
    EXPECT_EQ(r.bottom - r.top, field + 6);
    RECT dropped;
    SendMessageA(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 100);
    // A new height through SetWindowPos is a new dropped height; the closed height stays.
    SetWindowPos(c, nullptr, 0, 0, 150, 180, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(c, &r);
    EXPECT_EQ(r.bottom - r.top, field + 6);
    SendMessageA(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 180);
    // The selection field's own height: a window of 22 means a field of 16.
    EXPECT_EQ(SendMessageA(c, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 16), 0);
    EXPECT_EQ(SendMessageA(c, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 16);
    GetWindowRect(c, &r);
    EXPECT_EQ(r.bottom - r.top, 22);
    struct Case {
        int height;
        LRESULT result;
    };
    // The limits are 1 to 255: 256 and 0 are refused and change nothing. 20 comes last, so it is
    // the height that the next check reads.
    for (Case k : {Case{255, 0}, Case{256, CB_ERR}, Case{0, CB_ERR}, Case{20, 0}})
        EXPECT_EQ(SendMessageA(c, CB_SETITEMHEIGHT, 0, k.height), k.result) << k.height;
    EXPECT_EQ(SendMessageA(c, CB_GETITEMHEIGHT, 0, 0), 20);
    // Setting the height of the entries leaves the field's height alone.
    EXPECT_EQ(SendMessageA(c, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 16);
}

TEST_F(ComboTest, DropsAPopUpListBelowAndPicksWithTheMouse) {
    HWND c = combo();
    EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
    HWND list = dropList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(IsWindowVisible(list));
    // Both bits are masked out and compared together, so neither may be missing.
    EXPECT_EQ(GetWindowLongA(list, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    // The owner is the combo box's parent, not the combo box.
    EXPECT_EQ(GetWindow(list, GW_OWNER), parent);
    // The drop button is at the right end of the field.
    RECT cr;
    GetClientRect(c, &cr);
    clickAt(c, cr.right - 8, cr.bottom / 2);
    EXPECT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(IsWindowVisible(list));
    RECT wr, lr;
    GetWindowRect(c, &wr);
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.top, wr.bottom);
    EXPECT_EQ(lr.left, wr.left);
    // The rest of the full height, trimmed to whole entries.
    int itemHeight = static_cast<int>(SendMessageA(c, CB_GETITEMHEIGHT, 0, 0));
    EXPECT_LE(lr.bottom - lr.top, 100 - (wr.bottom - wr.top));
    // Together the two bounds say that less than one entry's height is left unused. With a closed
    // height of 22 and entries of 16, the rest is 78 and the list is 63 to 78 pixels high.
    EXPECT_GT(lr.bottom - lr.top, 100 - (wr.bottom - wr.top) - itemHeight);
    // Sorted entries; a click on the second picks "Item 2".
    RECT item;
    // The rectangle is in the list's own client coordinates, so its middle can go straight to
    // clickAt.
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    clearNotes();
    clickAt(list, 10, (item.top + item.bottom) / 2);
    EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(fieldText(c), "Item 2");
    // The field's text is announced before the selection, and the closing comes last.
    EXPECT_EQ(commandCodes(5), (std::vector<int>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboTest, TheListClosesOnEscapeEnterAClickElsewhereAndCancelMode) {
    HWND c = combo();
    SetFocus(c);
    HWND list = dropList();
    struct Way {
        const char* name;
        int code;
    };
    const Way ways[] = {{"escape", CBN_SELENDCANCEL}, {"enter", CBN_SELENDOK}, {"click", CBN_SELENDCANCEL}, {"cancelmode", CBN_SELENDCANCEL}};
    for (const Way& w : ways) {
        // F4 and Alt+Down drop it from the keyboard.
        if (w.code == CBN_SELENDOK) {
            // The enter case opens the list with Alt+Down and the others with F4, so both ways are
            // covered.
            key(VK_MENU, true);
            press(VK_DOWN);
            key(VK_MENU, false);
        } else {
            press(VK_F4);
        }
        // If the list were not open, the keys below would act on the closed combo box, so the test
        // stops here.
        ASSERT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0)) << w.name;
        clearNotes();
        std::string n = w.name;
        if (n == "escape") press(VK_ESCAPE);
        if (n == "enter") {
            press(VK_DOWN); // moves the list's selection and the field's text
            press(VK_RETURN);
        }
        // The point is far from the field and its list, which lie within x 20 to 170 and y 20 to
        // 120.
        if (n == "click") clickAt(parent, 400, 300);
        if (n == "cancelmode") SendMessageA(c, WM_CANCELMODE, 0, 0);
        EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0)) << w.name;
        EXPECT_FALSE(IsWindowVisible(list)) << w.name;
        auto codes = commandCodes(5);
        // Searched for rather than compared as a whole list, because Enter's case also reports the
        // changes made by the Down key.
        EXPECT_NE(std::find(codes.begin(), codes.end(), w.code), codes.end()) << w.name;
        EXPECT_EQ(codes.back(), CBN_CLOSEUP) << w.name;
    }
    // Nothing was selected at first. Down in the enter case picked entry 0, and the two cancelled
    // rounds after it left that in place.
    EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 0);
    // Closed, the arrows step through the entries.
    press(VK_DOWN);
    EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(fieldText(c), "Item 2");
}

TEST_F(ComboTest, EditChildLosesItsSelectionWithTheFocus) {
    HWND c = combo();
    // CBS_DROPDOWN has an edit control as its child. With CBS_DROPDOWNLIST there is none, as the
    // last test checks.
    HWND edit = GetWindow(c, GW_CHILD);
    ASSERT_TRUE(edit);
    HWND other = control("Button", "Other", BS_PUSHBUTTON, RECT{200, 20, 280, 44}, 9);
    SetWindowTextA(c, "hello");
    SetFocus(c);
    // The combo box hands the focus on to its edit child.
    EXPECT_EQ(GetFocus(), edit);
    // The start is in the low word and the end in the high word: 1 to 4 selects "ell" of "hello".
    SendMessageA(c, CB_SETEDITSEL, 0, MAKELPARAM(1, 4));
    DWORD s = 0, e = 0;
    SendMessageA(c, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    EXPECT_EQ(s, 1u);
    EXPECT_EQ(e, 4u);
    clearNotes();
    SetFocus(other);
    SendMessageA(c, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    // Equal ends mean an empty selection, wherever the caret is.
    EXPECT_EQ(s, e);
    // The list was never open, so leaving reports only the lost focus, with no cancel or close.
    EXPECT_EQ(commandCodes(5), (std::vector<int>{CBN_KILLFOCUS}));
    // Typing in the field is an edit change of the combo box.
    SetFocus(c);
    clearNotes();
    type("x");
    EXPECT_EQ(commandCodes(5), (std::vector<int>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
    EXPECT_EQ(SendMessageA(c, CB_LIMITTEXT, 3, 0), TRUE);
}

TEST_F(ComboTest, ListMessagesOfTheComboBox) {
    HWND c = combo(CBS_DROPDOWNLIST);
    EXPECT_EQ(GetWindow(c, GW_CHILD), nullptr);
    EXPECT_EQ(SendMessageA(c, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(c, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(fieldText(c), "Item 3");
    EXPECT_EQ(SendMessageA(c, CB_GETLBTEXTLEN, 0, 0), 6);
    char buf[16];
    EXPECT_EQ(SendMessageA(c, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf)), 6);
    EXPECT_STREQ(buf, "Item 1");
    // CB_FINDSTRING matches the start of an entry and ignores case, so "item" finds "Item 1". The
    // exact form below needs the whole text but ignores case too. Starting at -1 searches from the
    // first entry.
    EXPECT_EQ(SendMessageA(c, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("item")), 0);
    EXPECT_EQ(SendMessageA(c, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("item 2")), 1);
    EXPECT_EQ(SendMessageA(c, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Item 2")), 1);
    // Inserting at an index bypasses the sorting, so "Zero" goes in front of "Item 1".
    EXPECT_EQ(SendMessageA(c, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("Zero")), 0);
    EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 2); // the selection moves with its entry
    // Index 2 now holds the selected "Item 2". Three entries remain, and the selection goes with
    // the deleted one.
    EXPECT_EQ(SendMessageA(c, CB_DELETESTRING, 2, 0), 3);
    EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), CB_ERR);
    // There is no edit field in this style, so a request for its selection fails.
    EXPECT_EQ(SendMessageA(c, CB_GETEDITSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0), TRUE);
    EXPECT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
    SendMessageA(c, CB_SHOWDROPDOWN, FALSE, 0);
    SendMessageA(c, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(c, CB_GETCOUNT, 0, 0), 0);
}

} // namespace
