// The drop-down panel's list: days and day numbers in 27 x 20 cells, hit tests, hover selection,
// no selection at first, scrolling, clicks, keys and the extended-style mask.
#include "treelist_fixture.h"

namespace {

// The helpers ask the list through its LVM_ messages, so the tests see what a parent window would
// see and depend on no internals.
class ListPanelTest : public TreeListTest {
protected:
    void SetUp() override {
        TreeListTest::SetUp();
        parent = parentWindow();
        list = panelList(parent);
        Notes().clear(); // what the set-up itself caused
    }
    LRESULT send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(list, msg, wParam, lParam);
    }
    // Starts from -1,-1, so a message that writes nothing is not mistaken for the cell at 0,0.
    POINT position(int index) {
        POINT pt{-1, -1};
        send(LVM_GETITEMPOSITION, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&pt));
        return pt;
    }
    // LVM_GETITEMRECT reads the wanted part from r.left and then overwrites the whole rectangle,
    // so the part code goes in as the first member. A refused request gives -1 in all four edges,
    // which no real cell has.
    RECT rect(int index, int part) {
        RECT r{part, 0, 0, 0};
        if (!send(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
            return RECT{-1, -1, -1, -1};
        return r;
    }
    // The middle of the cell in the list's client coordinates. Item 0 fills 0,0 to 27,20, which
    // gives 13,10 after integer division.
    POINT centre(int index) {
        RECT r = rect(index, LVIR_BOUNDS);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // LVM_HITTEST gives the index twice, as its result and in iItem, and this helper checks on
    // each call that the two agree.
    int hit(POINT pt, UINT* flags = nullptr) {
        LVHITTESTINFO info{};
        info.pt = pt;
        int n = static_cast<int>(send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
        if (flags) *flags = info.flags;
        EXPECT_EQ(n, info.iItem);
        return n;
    }
    // Starting at -1 searches from the first item, and a result of -1 means that no item is
    // selected.
    int selected() {
        return static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    int focused() {
        return static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    }
    std::string text(int index) {
        char buf[16] = {};
        LVITEMA it{};
        it.pszText = buf;
        it.cchTextMax = sizeof buf;
        send(LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&it));
        return buf;
    }
    // The point is in the list's client coordinates. The move comes first because the wait is
    // measured from it, and idle() follows the clock so that a hover that has come due is handled
    // before the caller looks.
    void hover(POINT client, uint32_t ms) {
        moveTo(list, client);
        backend.advanceClock(ms);
        idle();
    }

    HWND parent = nullptr;
    HWND list = nullptr;
};

// Seven day names and 31 numbers make 38 items, so day d is item d + 6: "1" is item 7 and "31" is
// item 37.
TEST_F(ListPanelTest, ThirtyEightItemsAndNoSelectionAtFirst) {
    EXPECT_EQ(send(LVM_GETITEMCOUNT), 38);
    EXPECT_EQ(text(0), "Mon");
    EXPECT_EQ(text(6), "Sun");
    EXPECT_EQ(text(7), "1");
    EXPECT_EQ(text(37), "31");
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(focused(), -1);
    EXPECT_EQ(send(LVM_GETSELECTEDCOUNT), 0);
    EXPECT_EQ(send(LVM_GETEXTENDEDLISTVIEWSTYLE), LVS_EX_TRACKSELECT);
    // The spacing is packed with the width in the low word and the height in the high word.
    EXPECT_EQ(send(LVM_GETITEMSPACING), MAKELONG(27, 20));
}

TEST_F(ListPanelTest, CellsLeftToRightTopToBottomWithTheTextCentred) {
    DWORD style = static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE));
    // Seven cells take 7 * 27 = 189 of 195 pixels, and six rows take 6 * 20 = 120 of 125, so
    // neither bar is needed.
    EXPECT_FALSE(style & (WS_VSCROLL | WS_HSCROLL)) << "six rows of seven cells fit in 195 x 125";
    // The indexes cover row starts, row ends and the last item. Item 37 is in column 37 % 7 = 2
    // and row 37 / 7 = 5, so its cell starts at 54,100.
    for (int i : {0, 1, 6, 7, 13, 14, 30, 36, 37}) {
        POINT pt = position(i);
        EXPECT_EQ(pt.x, (i % 7) * 27) << i;
        EXPECT_EQ(pt.y, (i / 7) * 20) << i;
        RECT cell = rect(i, LVIR_BOUNDS);
        EXPECT_EQ(cell.left, pt.x);
        EXPECT_EQ(cell.top, pt.y);
        EXPECT_EQ(cell.right - cell.left, 27);
        EXPECT_EQ(cell.bottom - cell.top, 20);
        RECT label = rect(i, LVIR_LABEL);
        // The sums of opposite edges are twice the centres, so a difference of 1 is half a pixel.
        // That much is unavoidable when an odd remainder is split between two sides.
        EXPECT_LE(std::abs((label.left + label.right) - (cell.left + cell.right)), 1)
            << "centred across, item " << i;
        EXPECT_LE(std::abs((label.top + label.bottom) - (cell.top + cell.bottom)), 1)
            << "centred down, item " << i;
        EXPECT_GE(label.left, cell.left);
        EXPECT_LE(label.right, cell.right);
    }
    // The label rectangle follows the width of the text and does not fill the cell. The hit tests
    // and the colour checks depend on this.
    EXPECT_LT(rect(7, LVIR_LABEL).right - rect(7, LVIR_LABEL).left,
              rect(0, LVIR_LABEL).right - rect(0, LVIR_LABEL).left)
        << "\"1\" is narrower than \"Mon\"";
}

// An item is hit on its label, not on its whole cell: the point 28,30 is inside the cell of item 8
// but misses its narrow text. The points at x = 191 and y = 121 are still inside the 195 x 125
// client area, so they are "nowhere", while -2 and 130 lie outside it and get a direction instead.
TEST_F(ListPanelTest, HitTests) {
    struct Case {
        POINT pt;
        int item;
        UINT flags;
    } cases[] = {
        {centre(0), 0, LVHT_ONITEMLABEL},
        {centre(6), 6, LVHT_ONITEMLABEL},
        {centre(7), 7, LVHT_ONITEMLABEL},
        {centre(37), 37, LVHT_ONITEMLABEL},
        {{7 * 27 + 2, 5}, -1, LVHT_NOWHERE},           // right of the seventh column
        {{100, 121}, -1, LVHT_NOWHERE},                // below the last row
        {{4 * 27 + 3, 5 * 20 + 10}, -1, LVHT_NOWHERE}, // the empty cells after "31"
        {{27 + 1, 20 + 10}, -1, LVHT_NOWHERE},         // beside the narrow label of "2"
        {{-2, 10}, -1, LVHT_TOLEFT},
        {{10, 130}, -1, LVHT_BELOW},
    };
    for (const Case& c : cases) {
        UINT flags = 0;
        EXPECT_EQ(hit(c.pt, &flags), c.item) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(flags, c.flags) << c.pt.x << "," << c.pt.y;
    }
}

// Follows one hover from too short to long enough, then to another item and to empty space. The
// clock is moved by hand, so the times are exact.
TEST_F(ListPanelTest, HoveringSelectsTheItemUnderTheMouse) {
    hover(centre(2), 100);
    EXPECT_EQ(selected(), -1) << "not yet the hover time";
    // With the 100 before it the mouse has now rested for 500, and it has not moved in between, so
    // the wait continues and does not start again.
    backend.advanceClock(400);
    idle();
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(focused(), 2);
    // The parent is told once for one rest of the mouse, not again for each moment it stays.
    EXPECT_EQ(notesOf(NM_HOVER).size(), 1u);
    auto changed = notesOf(LVN_ITEMCHANGED);
    ASSERT_FALSE(changed.empty());
    // The last notification is looked at because one selection may be reported in more than one
    // change.
    EXPECT_EQ(changed.back().item, 2);
    EXPECT_EQ(changed.back().newState & (LVIS_SELECTED | LVIS_FOCUSED),
              UINT(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(changed.back().changed, UINT(LVIF_STATE));
    // Moving on restarts the wait; the new item takes the single selection.
    hover(centre(18), 500);
    EXPECT_EQ(selected(), 18);
    EXPECT_EQ(send(LVM_GETSELECTEDCOUNT), 1);
    // The old item loses both bits, as neither the selection nor the focus is shared between
    // items.
    EXPECT_EQ(send(LVM_GETITEMSTATE, 2, LVIS_SELECTED | LVIS_FOCUSED), 0);
    // Resting on empty space selects nothing.
    hover(POINT{190, 110}, 500);
    // The point at x = 190 is past the last column, which ends at 189, so no item is under the
    // mouse and the old selection stays.
    EXPECT_EQ(selected(), 18);
}

TEST_F(ListPanelTest, AParentThatTakesTheHoverKeepsTheSelection) {
    // A nonzero answer to NM_HOVER tells the list that the parent has dealt with the hover, so the
    // notification is sent but the default selection is left out.
    Answers()[NM_HOVER] = TRUE;
    hover(centre(3), 500);
    EXPECT_EQ(notesOf(NM_HOVER).size(), 1u);
    EXPECT_EQ(selected(), -1);
}

TEST_F(ListPanelTest, HoverNeedsTheTrackSelectStyle) {
    // The mask names the one bit to change and the style gives it as 0, so this switches hover
    // selection off and leaves other extended styles alone.
    send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_TRACKSELECT, 0);
    hover(centre(3), 1000);
    EXPECT_EQ(selected(), -1);
    EXPECT_TRUE(notesOf(NM_HOVER).empty());
}

// A mask of 0 replaces the whole extended style; any other mask limits the change to its own bits.
// In the last case the mask holds the grid lines and the style holds full-row select, so the grid
// bit is set to 0 and the full-row bit is ignored, which leaves the style as it was.
TEST_F(ListPanelTest, ExtendedStylesWithAndWithoutAMask) {
    struct Case {
        DWORD before, mask, style, after;
    } cases[] = {
        {LVS_EX_TRACKSELECT, 0, LVS_EX_GRIDLINES, LVS_EX_GRIDLINES},
        {LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, 0, LVS_EX_TRACKSELECT, LVS_EX_TRACKSELECT},
        {LVS_EX_TRACKSELECT, LVS_EX_GRIDLINES, LVS_EX_GRIDLINES,
         LVS_EX_TRACKSELECT | LVS_EX_GRIDLINES},
        {LVS_EX_TRACKSELECT | LVS_EX_GRIDLINES, LVS_EX_GRIDLINES, 0, LVS_EX_TRACKSELECT},
        {LVS_EX_TRACKSELECT, LVS_EX_GRIDLINES, LVS_EX_FULLROWSELECT, LVS_EX_TRACKSELECT},
    };
    for (const Case& c : cases) {
        // With a mask of 0 this sets the starting style whatever the case before left behind. The
        // next call then returns that style as the previous one.
        send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(c.before));
        EXPECT_EQ(send(LVM_SETEXTENDEDLISTVIEWSTYLE, c.mask, static_cast<LPARAM>(c.style)),
                  LRESULT(c.before));
        EXPECT_EQ(send(LVM_GETEXTENDEDLISTVIEWSTYLE), LRESULT(c.after))
            << c.before << " " << c.mask << " " << c.style;
    }
}

TEST_F(ListPanelTest, ScrollingByTwentyMovesOnlyWhatDoesNotFit) {
    // Everything fits: there is nothing to scroll to.
    EXPECT_TRUE(send(LVM_SCROLL, 20, 0));
    // The -1 values show that the list really wrote its answer, as 0 is the expected result.
    POINT origin{-1, -1};
    send(LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin));
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(position(1).x, 27);
    // A short list scrolls its view by the pixels asked for, within what there is.
    SetWindowPos(list, nullptr, 0, 0, 195, 60, SWP_NOMOVE | SWP_NOZORDER);
    // At a height of 60 just three rows of 20 fit, so the list gets a vertical bar, and the bar
    // takes width from the cells.
    EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(send(LVM_SCROLL, 0, 20));
    send(LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin));
    EXPECT_EQ(origin.y, 20);
    // The bar can cost a column, so the count is worked out from the system's bar width. A bar of
    // 16 pixels gives (195 - 16) / 27 = 6 items in a row, and item 6 then starts the second row.
    int perRow = (195 - GetSystemMetrics(SM_CXVSCROLL)) / 27;
    EXPECT_EQ(position(perRow).y, 0) << "the second row is at the top now";
    send(LVM_SCROLL, 0, 10000);
    send(LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin));
    // Rounds up so that a partly filled last row counts. With 6 in a row this is (38 + 5) / 6 = 7
    // rows, and the furthest origin is 7 * 20 - 60 = 80, however far the scroll asked to go.
    int rows = (38 + perRow - 1) / perRow;
    EXPECT_EQ(origin.y, rows * 20 - 60);
    // The amounts are signed although WPARAM is not, so the cast has to carry -20 through. Both
    // directions stop at 0.
    send(LVM_SCROLL, static_cast<WPARAM>(-20), -10000);
    send(LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin));
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(origin.x, 0);
    // Making an item visible scrolls just enough.
    EXPECT_TRUE(send(LVM_ENSUREVISIBLE, 37, FALSE));
    RECT cell = rect(37, LVIR_BOUNDS);
    // The view was at the top, so it scrolls down until the last cell is just whole and its lower
    // edge meets the bottom of the view.
    EXPECT_EQ(cell.bottom, 60);
}

// A click on an item moves selection and focus together, but a click on empty space takes away the
// selection alone. The parent gets NM_CLICK in both cases, with item -1 for empty space.
TEST_F(ListPanelTest, ClicksSelectAndEmptySpaceClears) {
    ShowWindow(list, SW_SHOW);
    click(list, centre(9));
    EXPECT_EQ(selected(), 9);
    EXPECT_EQ(focused(), 9);
    EXPECT_EQ(GetFocus(), list);
    auto clicks = notesOf(NM_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].item, 9);
    click(list, centre(10));
    EXPECT_EQ(selected(), 10);
    EXPECT_EQ(send(LVM_GETSELECTEDCOUNT), 1) << "a single-selection list";
    click(list, POINT{190, 110});
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(focused(), 10) << "the focus stays";
    EXPECT_EQ(notesOf(NM_CLICK).back().item, -1);
}

// A move that would leave the grid or its row does nothing: Right on 6 and Left on 7 do not wrap
// to the next row, and Down on 33 would need item 40. Down on 30 lands on 37, the last item.
TEST_F(ListPanelTest, ArrowsMoveThroughTheGrid) {
    SetFocus(list);
    struct Case {
        int from, vk, to;
    } cases[] = {
        {0, VK_RIGHT, 1},  {6, VK_RIGHT, 6}, {7, VK_LEFT, 7}, {8, VK_LEFT, 7},
        {3, VK_DOWN, 10},  {10, VK_UP, 3},   {2, VK_UP, 2},   {33, VK_DOWN, 33},
        {30, VK_DOWN, 37}, {20, VK_HOME, 0}, {5, VK_END, 37},
    };
    for (const Case& c : cases) {
        LVITEMA it{};
        // Both bits are set on the starting item because the keys move from the focus. The
        // single-selection list drops what the case before had selected, so the cases don't
        // disturb one another.
        it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        it.state = it.stateMask;
        send(LVM_SETITEMSTATE, static_cast<WPARAM>(c.from), reinterpret_cast<LPARAM>(&it));
        press(c.vk);
        EXPECT_EQ(focused(), c.to) << c.from << " key " << c.vk;
        EXPECT_EQ(selected(), c.to) << c.from << " key " << c.vk;
        EXPECT_EQ(send(LVM_GETSELECTEDCOUNT), 1);
    }
    EXPECT_FALSE(notesOf(LVN_KEYDOWN).empty());
}

// Selection and focus are separate states and may be on different items, here 4 and 5. Only bits
// in stateMask are changed, so setting the focus on 5 leaves the selection on 4.
TEST_F(ListPanelTest, ItemStatesByIndexAndForAll) {
    LVITEMA it{};
    it.stateMask = LVIS_SELECTED;
    it.state = LVIS_SELECTED;
    EXPECT_TRUE(send(LVM_SETITEMSTATE, 4, reinterpret_cast<LPARAM>(&it)));
    it.stateMask = LVIS_FOCUSED;
    it.state = LVIS_FOCUSED;
    EXPECT_TRUE(send(LVM_SETITEMSTATE, 5, reinterpret_cast<LPARAM>(&it)));
    EXPECT_EQ(send(LVM_GETITEMSTATE, 4, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED);
    EXPECT_EQ(send(LVM_GETITEMSTATE, 5, LVIS_SELECTED | LVIS_FOCUSED), LVIS_FOCUSED);
    EXPECT_EQ(send(LVM_GETITEMSTATE, 4, LVIS_FOCUSED), 0) << "the mask limits the answer";
    // One focus at a time.
    send(LVM_SETITEMSTATE, 6, reinterpret_cast<LPARAM>(&it));
    EXPECT_EQ(focused(), 6);
    EXPECT_EQ(send(LVM_GETITEMSTATE, 5, LVIS_FOCUSED), 0);
    // -1 clears every selection.
    it.stateMask = LVIS_SELECTED;
    it.state = 0;
    EXPECT_TRUE(send(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&it)));
    EXPECT_EQ(selected(), -1);
    // A refusal keeps the state.
    Answers()[LVN_ITEMCHANGING] = TRUE;
    it.state = LVIS_SELECTED;
    // The parent's nonzero answer to LVN_ITEMCHANGING vetoes the change, and the message reports
    // the refusal with FALSE.
    EXPECT_FALSE(send(LVM_SETITEMSTATE, 8, reinterpret_cast<LPARAM>(&it)));
    EXPECT_EQ(selected(), -1);
    EXPECT_TRUE(notesOf(LVN_ITEMCHANGED).size() >= 3u);
}

TEST_F(ListPanelTest, TextsInsertionAndDeletion) {
    // Room for two characters and the terminator, so "Mon" is cut to "Mo" and the returned length
    // is 2.
    char small[3] = {};
    LVITEMA it{};
    it.pszText = small;
    it.cchTextMax = sizeof small;
    EXPECT_EQ(send(LVM_GETITEMTEXT, 0, reinterpret_cast<LPARAM>(&it)), 2);
    EXPECT_STREQ(small, "Mo");
    it.pszText = const_cast<char*>("Monday");
    EXPECT_TRUE(send(LVM_SETITEMTEXT, 0, reinterpret_cast<LPARAM>(&it)));
    EXPECT_EQ(text(0), "Monday");
    LVITEMA add{};
    add.mask = LVIF_TEXT;
    add.iItem = 1000;
    add.pszText = const_cast<char*>("end");
    EXPECT_EQ(send(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&add)), 38)
        << "past the end appends";
    ASSERT_EQ(notesOf(LVN_INSERTITEM).size(), 1u);
    // Later items move down by one index, which is why item 0 is now "Tue".
    EXPECT_TRUE(send(LVM_DELETEITEM, 0));
    EXPECT_EQ(text(0), "Tue");
    EXPECT_EQ(position(0).x, 0) << "the grid closes up";
    EXPECT_FALSE(send(LVM_DELETEITEM, 99));
    EXPECT_TRUE(send(LVM_DELETEALLITEMS));
    EXPECT_EQ(send(LVM_GETITEMCOUNT), 0);
    EXPECT_EQ(notesOf(LVN_DELETEALLITEMS).size(), 1u);
    // After one insertion and one deletion 38 items are left. Clearing the list reports each of
    // them as well as sending the single LVN_DELETEALLITEMS, so the total is 1 + 38.
    EXPECT_EQ(notesOf(LVN_DELETEITEM).size(), 1u + 38u);
}

// All three items ask for index 0, which without sorting would give fig, Apple, pear. The sort
// style overrides the index, so the result shows that the order comes from the texts.
TEST_F(ListPanelTest, SortedListsInsertInOrder) {
    HWND sorted = CreateWindowExA(0, WC_LISTVIEW, nullptr, WS_CHILD | LVS_ICON | LVS_SORTASCENDING,
                                  0, 0, 100, 100, parent, nullptr, nullptr, nullptr);
    for (const char* s : {"pear", "Apple", "fig"}) {
        LVITEMA it{};
        it.mask = LVIF_TEXT;
        it.pszText = const_cast<char*>(s);
        SendMessageA(sorted, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it));
    }
    char buf[16];
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        LVITEMA it{};
        it.pszText = buf;
        it.cchTextMax = sizeof buf;
        SendMessageA(sorted, LVM_GETITEMTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&it));
        order.push_back(buf);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Apple", "fig", "pear"}));
}

// Samples one pixel in from a label's corner, where the background shows and not the text. The
// same selected item is read before and after the list gets the focus, so the focus alone accounts
// for the change of colour.
TEST_F(ListPanelTest, SelectionColoursWithAndWithoutTheFocus) {
    ShowWindow(list, SW_SHOW);
    LVITEMA it{};
    it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    it.state = it.stateMask;
    send(LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&it));
    idle();
    RECT label = rect(0, LVIR_LABEL);
    EXPECT_EQ(clientPixel(list, label.left + 1, label.top + 1), GetSysColor(COLOR_BTNFACE))
        << "shown without the focus (LVS_SHOWSELALWAYS)";
    EXPECT_EQ(clientPixel(list, 190, 110), GetSysColor(COLOR_WINDOW));
    SetFocus(list);
    idle();
    EXPECT_EQ(clientPixel(list, label.left + 1, label.top + 1), GetSysColor(COLOR_HIGHLIGHT));
    RECT other = rect(1, LVIR_LABEL);
    // An item that is not selected keeps the window colour even while the list has the focus.
    EXPECT_EQ(clientPixel(list, other.left + 1, other.top + 1), GetSysColor(COLOR_WINDOW));
}

} // namespace
