/*
 * Exercises the ListBox control through its messages and through simulated mouse and keyboard
 * input: sorting, selection, owner drawing, scroll bars and height trimming. Each test creates a
 * list on the fixture's parent window, fills it, acts on it and queries the result with further
 * messages. Notifications and owner-draw requests reach the parent, where the fixture records them
 * for the tests to count. Many expected indices depend on the entries and selection left by
 * earlier steps, so reordering steps changes the results.
 */
#include "user_fixture.h"

#include "platform/win/scrollbar.h"

namespace {

class ListBoxTest : public UserTest {
protected:
    // The ID 7 is what commandCodes(7) and the measure check look for. The client edge takes 2
    // pixels on each side, so the client area is smaller than r even without scroll bars.
    HWND list(DWORD style, RECT r = RECT{10, 10, 210, 170}) {
        return control("ListBox", "", style, r, 7, WS_EX_CLIENTEDGE);
    }
    void fill(HWND lb, std::initializer_list<const char*> items) {
        for (const char* s : items) SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }
    // LB_GETSELCOUNT answers LB_ERR, which is -1, for a single-selection list. Clamping to 0 keeps
    // that from becoming a huge vector size, and the result is then empty.
    std::vector<int> selected(HWND lb) {
        int n = static_cast<int>(SendMessageA(lb, LB_GETSELCOUNT, 0, 0));
        std::vector<int> out(static_cast<size_t>(std::max(n, 0)));
        if (n > 0) SendMessageA(lb, LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(out.data()));
        return out;
    }
    // Clicks the middle of entry i with the given modifier keys held.
    void clickItem(HWND lb, int i, std::initializer_list<int> held = {}) {
        RECT r;
        SendMessageA(lb, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        // The modifiers go down before the click and come up after it, so the list sees them
        // during the click and the next click starts without them.
        for (int vk : held) key(vk, true);
        clickAt(lb, 20, (r.top + r.bottom) / 2);
        for (int vk : held) key(vk, false);
    }
};

TEST_F(ListBoxTest, SortedAddReturnsTheIndexWhereTheEntryWent) {
    HWND lb = list(LBS_SORT | LBS_HASSTRINGS);
    struct Case {
        const char* text;
        int index;
    };
    // Case-insensitive order; an equal text goes after the ones already there.
    const Case cases[] = {{"mango", 0}, {"apple", 0}, {"Zebra", 2}, {"banana", 1}, {"Apple", 1}, {"cherry", 3}};
    // The index returned depends on what is already there. With apple, mango and Zebra in the
    // list, banana goes to 1; Apple then follows apple at 1, which pushes banana to 2 and puts
    // cherry at 3.
    for (const Case& c : cases)
        EXPECT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.text)), c.index) << c.text;
    const char* order[] = {"apple", "Apple", "banana", "cherry", "mango", "Zebra"};
    for (int i = 0; i < 6; ++i) {
        char buf[32] = {};
        EXPECT_EQ(SendMessageA(lb, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf)),
                  static_cast<LRESULT>(strlen(order[i])));
        EXPECT_STREQ(buf, order[i]);
    }
    // An unsorted insert goes exactly where asked; -1 means the end.
    EXPECT_EQ(SendMessageA(lb, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zzz")), 1);
    // The insert of "zzz" made 7 entries, at 0 to 6, so the end is index 7.
    EXPECT_EQ(SendMessageA(lb, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("end")), 7);
    EXPECT_EQ(SendMessageA(lb, LB_INSERTSTRING, 99, reinterpret_cast<LPARAM>("bad")), LB_ERR);
    // The order is now apple, zzz, Apple, banana, cherry, mango, Zebra, end. A start of -1
    // searches from the top. LB_FINDSTRING accepts a prefix in any case, while LB_FINDSTRINGEXACT
    // needs the whole text, so "ch" finds nothing there.
    EXPECT_EQ(SendMessageA(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("CH")), 4);
    EXPECT_EQ(SendMessageA(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ch")), LB_ERR);
    EXPECT_EQ(SendMessageA(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("MANGO")), 5);
    // Deleting returns the number of entries left, 7, which makes 6 the last valid index and 7 an
    // error.
    EXPECT_EQ(SendMessageA(lb, LB_DELETESTRING, 0, 0), 7);
    EXPECT_EQ(SendMessageA(lb, LB_DELETESTRING, 7, 0), LB_ERR);
}

TEST_F(ListBoxTest, ExtendedSelectionWithShiftAndCtrl) {
    HWND lb = list(LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_HASSTRINGS);
    fill(lb, {"a", "b", "c", "d", "e", "f"});
    // A plain click selects one entry and sets the anchor there; the Shift+click after it moves
    // the caret to 3 but leaves the anchor at 1.
    clickItem(lb, 1);
    EXPECT_EQ(selected(lb), (std::vector<int>{1}));
    clickItem(lb, 3, {VK_SHIFT});
    EXPECT_EQ(selected(lb), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(SendMessageA(lb, LB_GETANCHORINDEX, 0, 0), 1);
    EXPECT_EQ(SendMessageA(lb, LB_GETCARETINDEX, 0, 0), 3);
    // Ctrl+click toggles a single entry and keeps the others: 5 is added here, and 2 is removed
    // next.
    clickItem(lb, 5, {VK_CONTROL});
    EXPECT_EQ(selected(lb), (std::vector<int>{1, 2, 3, 5}));
    clickItem(lb, 2, {VK_CONTROL});
    EXPECT_EQ(selected(lb), (std::vector<int>{1, 3, 5}));
    // The caret entry is what LB_GETCURSEL names in a multiple-selection list.
    EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 2);
    // Shift+click extends from the anchor the last Ctrl+click set, dropping the rest.
    clickItem(lb, 4, {VK_SHIFT});
    EXPECT_EQ(selected(lb), (std::vector<int>{2, 3, 4}));
    // Shift+Down from the keyboard extends by one.
    key(VK_SHIFT, true);
    // The caret is at 4 and the anchor still at 2, so moving down to 5 selects 2 to 5.
    press(VK_DOWN);
    key(VK_SHIFT, false);
    EXPECT_EQ(selected(lb), (std::vector<int>{2, 3, 4, 5}));
    int changes = 0;
    // Five clicks and one arrow key make 6 notifications.
    for (int c : commandCodes(7)) changes += c == LBN_SELCHANGE;
    EXPECT_EQ(changes, 6);
    // A plain click starts afresh.
    clickItem(lb, 0);
    EXPECT_EQ(selected(lb), (std::vector<int>{0}));
}

TEST_F(ListBoxTest, SelectionMessagesInMultipleAndSingleLists) {
    HWND multi = list(LBS_MULTIPLESEL | LBS_HASSTRINGS);
    fill(multi, {"a", "b", "c", "d"});
    // LB_SETSEL takes the on/off flag in wParam and the index in lParam, and returns 0 on success,
    // not the index.
    EXPECT_EQ(SendMessageA(multi, LB_SETSEL, TRUE, 3), 0);
    EXPECT_EQ(SendMessageA(multi, LB_SETSEL, TRUE, 1), 0);
    int items[8] = {};
    EXPECT_EQ(SendMessageA(multi, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[0], 1); // ascending, whatever the order of selecting
    EXPECT_EQ(items[1], 3);
    // wParam is the capacity of the buffer, so only one of the two selected entries is copied.
    EXPECT_EQ(SendMessageA(multi, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(items)), 1);
    EXPECT_EQ(SendMessageA(multi, LB_SETSEL, TRUE, 9), LB_ERR);
    // LB_SETCURSEL works on single-selection lists only.
    EXPECT_EQ(SendMessageA(multi, LB_SETCURSEL, 1, 0), LB_ERR);
    // An index of -1 applies the flag to the whole list, here clearing it.
    EXPECT_EQ(SendMessageA(multi, LB_SETSEL, FALSE, -1), 0);
    EXPECT_EQ(SendMessageA(multi, LB_GETSELCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(multi, LB_SETCARETINDEX, 2, 0), 0);
    // Nothing is selected by now, yet the caret entry is still reported.
    EXPECT_EQ(SendMessageA(multi, LB_GETCURSEL, 0, 0), 2);

    HWND single = list(LBS_HASSTRINGS, RECT{220, 10, 400, 100});
    fill(single, {"x", "y"});
    EXPECT_EQ(SendMessageA(single, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(single, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessageA(single, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageA(single, LB_GETSEL, 1, 0), 1);
    EXPECT_EQ(SendMessageA(single, LB_GETSELCOUNT, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(single, LB_SETITEMDATA, 1, 0x1234), TRUE);
    EXPECT_EQ(SendMessageA(single, LB_GETITEMDATA, 1, 0), 0x1234);
    EXPECT_EQ(SendMessageA(single, LB_GETITEMDATA, 2, 0), LB_ERR);
    // The search ignores case, so "X" matches "x" and moves the selection from 1 to 0.
    EXPECT_EQ(SendMessageA(single, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("X")), 0);
    EXPECT_EQ(SendMessageA(single, LB_GETCURSEL, 0, 0), 0);
    SendMessageA(single, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(single, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(single, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, OwnerDrawFixedMeasuresOnceAndDrawsEachEntry) {
    // Set before the list exists, because a fixed-height owner-drawn list asks its parent for the
    // entry height while it is being created.
    measureHeight_ = 17;
    HWND lb = list(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT);
    auto measures = notes(WM_MEASUREITEM);
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(measures[0].id, 7);
    EXPECT_EQ(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0), 17);

    // An empty list with the focus draws the focus alone, for entry -1.
    SetFocus(lb);
    // Clearing after SetFocus drops the notes recorded so far, so the count covers the repaint
    // that idle() lets through.
    clearNotes();
    InvalidateRect(lb, nullptr, TRUE);
    idle();
    auto draws = notes(WM_DRAWITEM);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].code, -1);
    EXPECT_EQ(draws[0].state & ODS_FOCUS, static_cast<UINT>(ODS_FOCUS));

    fill(lb, {"one", "two", "three"});
    // Selection and caret are put on different entries so that their state flags can be told
    // apart: entry 1 must show only ODS_SELECTED and entry 2 only ODS_FOCUS.
    SendMessageA(lb, LB_SETSEL, TRUE, 1);
    SendMessageA(lb, LB_SETCARETINDEX, 2, 0);
    clearNotes();
    InvalidateRect(lb, nullptr, TRUE);
    idle();
    draws = notes(WM_DRAWITEM);
    ASSERT_EQ(draws.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(draws[static_cast<size_t>(i)].code, i);
        EXPECT_EQ(draws[static_cast<size_t>(i)].rect.top, i * 17);
        EXPECT_EQ(draws[static_cast<size_t>(i)].rect.bottom, i * 17 + 17);
    }
    EXPECT_EQ(draws[0].state & (ODS_SELECTED | ODS_FOCUS), 0u);
    EXPECT_EQ(draws[1].state & (ODS_SELECTED | ODS_FOCUS), static_cast<UINT>(ODS_SELECTED));
    EXPECT_EQ(draws[2].state & (ODS_SELECTED | ODS_FOCUS), static_cast<UINT>(ODS_FOCUS));
    // The largest entry height is 255. A refused value leaves the 17 in place.
    EXPECT_EQ(SendMessageA(lb, LB_SETITEMHEIGHT, 0, 256), LB_ERR);
    EXPECT_EQ(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0), 17);
}

TEST_F(ListBoxTest, HorizontalExtentWiderThanTheListGivesAScrollBar) {
    // LBS_NOINTEGRALHEIGHT stops the list from trimming itself to whole entries, which would upset
    // the exact client height compared below. Both bars are requested, but their style bits stay
    // off until there is something to scroll.
    HWND lb = list(WS_HSCROLL | WS_VSCROLL | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT);
    idle();
    EXPECT_EQ(GetWindowLongA(lb, GWL_STYLE) & WS_HSCROLL, 0);
    EXPECT_EQ(GetWindowLongA(lb, GWL_STYLE) & WS_VSCROLL, 0);
    RECT before;
    GetClientRect(lb, &before);
    SendMessageA(lb, LB_SETHORIZONTALEXTENT, 700, 0);
    EXPECT_NE(GetWindowLongA(lb, GWL_STYLE) & WS_HSCROLL, 0);
    EXPECT_EQ(SendMessageA(lb, LB_GETHORIZONTALEXTENT, 0, 0), 700);
    RECT after;
    GetClientRect(lb, &after);
    EXPECT_EQ(after.bottom, before.bottom - GetSystemMetrics(SM_CYHSCROLL));
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(lb, SB_HORZ, &si));
    // Scroll positions start at 0, so 700 pixels run from 0 to 699. The page is the visible width.
    EXPECT_EQ(si.nMax, 699);
    EXPECT_EQ(si.nPage, static_cast<UINT>(after.right));
    // An extent that fits takes the bar away again.
    SendMessageA(lb, LB_SETHORIZONTALEXTENT, 50, 0);
    EXPECT_EQ(GetWindowLongA(lb, GWL_STYLE) & WS_HSCROLL, 0);
    // Entries past the bottom bring the vertical bar.
    for (int i = 0; i < 30; ++i) SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("entry"));
    EXPECT_NE(GetWindowLongA(lb, GWL_STYLE) & WS_VSCROLL, 0);
    // LB_SETTOPINDEX returns 0 on success. The vertical bar counts entries rather than pixels, so
    // its position equals the top index.
    EXPECT_EQ(SendMessageA(lb, LB_SETTOPINDEX, 5, 0), 0);
    EXPECT_EQ(SendMessageA(lb, LB_GETTOPINDEX, 0, 0), 5);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 5);
}

TEST_F(ListBoxTest, ClickOnTheScrollArrowScrollsOneEntry) {
    // 40 entries overflow the list, which brings the vertical bar the clicks below need.
    HWND lb = list(WS_VSCROLL | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < 40; ++i) SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("entry"));
    idle();
    RECT wr, cr;
    GetWindowRect(lb, &wr);
    GetClientRect(lb, &cr);
    POINT origin{0, 0};
    ClientToScreen(lb, &origin);
    // The down arrow: the bottom square of the bar to the right of the client area.
    POINT arrow{origin.x + cr.right + 8, origin.y + cr.bottom - 8};
    click(arrow);
    EXPECT_EQ(SendMessageA(lb, LB_GETTOPINDEX, 0, 0), 1);
    // 8 pixels right of the client area and 8 below its top falls inside the up arrow.
    POINT up{origin.x + cr.right + 8, origin.y + 8};
    click(up);
    EXPECT_EQ(SendMessageA(lb, LB_GETTOPINDEX, 0, 0), 0);
    (void)wr;
}

TEST_F(ListBoxTest, IntegralHeightTrimsToWholeEntries) {
    HWND lb = list(LBS_HASSTRINGS, RECT{10, 10, 110, 110});
    int h = static_cast<int>(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0));
    RECT cr;
    GetClientRect(lb, &cr);
    // The 100 pixel window has 96 inside its edges. Trimming may only take off less than one
    // entry: at 13 pixels each, 7 entries give 91, which lies above 96 - 13 = 83.
    EXPECT_EQ(cr.bottom % h, 0);
    EXPECT_LE(cr.bottom, 96);
    EXPECT_GT(cr.bottom, 96 - h);
    // The low word holds the nearest index and the high word tells whether the point misses the
    // entries.
    LRESULT hit = SendMessageA(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(HIWORD(hit), 1); // empty list: outside
}

} // namespace
