// The drop-down panel's tree: its contents, rows and label places, hit tests on buttons and
// indentation, clicks and double-clicks that toggle, keyboard navigation and scroll bars.
#include "treelist_fixture.h"

#include "platform/win/scrollbar.h"

namespace {

// Every test starts with Root, Item 5 and Item 9 expanded, so Root is on row 0 and Item n is on
// row n. The row numbers in the tests rest on that order and on a view that is not scrolled.
class TreePanelTest : public TreeListTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: it registers the control classes and the parent's
        // class that the next two calls create windows of.
        TreeListTest::SetUp();
        parent = parentWindow();
        tree = panelTree(parent);
        h = rowHeight(tree);
        Notes().clear(); // what the set-up itself caused
    }
    // A point in the middle of the row of the n-th visible item (counted from the top row).
    POINT rowPoint(int row, int x) const { return POINT{x, row * h + h / 2}; }

    HWND parent = nullptr;
    HWND tree = nullptr;
    // Asked of the control in SetUp rather than fixed, so that click points and expected label
    // tops follow the font.
    int h = 0;
};

TEST_F(TreePanelTest, ContentsExpansionAndCaret) {
    // Root, five items under it, four under Item 5 and three under Item 9: 1 + 5 + 4 + 3 = 13.
    EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 13);
    EXPECT_EQ(caret(tree), item("Root"));
    EXPECT_EQ(state(tree, item("Root"), TVIS_SELECTED), UINT(TVIS_SELECTED));
    for (const char* name : {"Root", "Item 5", "Item 9"})
        EXPECT_EQ(state(tree, item(name), TVIS_EXPANDED), UINT(TVIS_EXPANDED)) << name;
    // Item 1 has no children, so its expanded bit stays clear although it is on a row.
    EXPECT_EQ(state(tree, item("Item 1"), TVIS_EXPANDED), 0u);
    // The children in their order, each appended after its last sibling.
    std::vector<std::string> underRoot;
    for (HTREEITEM c = next(tree, TVGN_CHILD, item("Root")); c; c = next(tree, TVGN_NEXT, c))
        underRoot.push_back(text(tree, c));
    EXPECT_EQ(underRoot,
              (std::vector<std::string>{"Item 1", "Item 2", "Item 3", "Item 4", "Item 5"}));
    std::vector<std::string> underNine;
    for (HTREEITEM c = next(tree, TVGN_CHILD, item("Item 9")); c; c = next(tree, TVGN_NEXT, c))
        underNine.push_back(text(tree, c));
    EXPECT_EQ(underNine, (std::vector<std::string>{"Item 10", "Item 11", "Item 12"}));
    // Every item is on a row, in tree order.
    std::vector<std::string> rows;
    // TVGN_NEXTVISIBLE follows the expanded branches past the bottom edge of the window. All 13
    // items are therefore counted, though fewer rows fit in the client area.
    for (HTREEITEM r = next(tree, TVGN_FIRSTVISIBLE); r; r = next(tree, TVGN_NEXTVISIBLE, r))
        rows.push_back(text(tree, r));
    // An assertion rather than an expectation, since the lines below index up to rows[12].
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[5], "Item 5");
    EXPECT_EQ(rows[9], "Item 9");
    EXPECT_EQ(rows[12], "Item 12");
}

// A label starts one indent further right than its level, because the root level has a button
// column of its own. Root, at level 0, starts at 19, and Item 10, at level 3, starts at 4 * 19 =
// 76.
TEST_F(TreePanelTest, RowsOfTheFontsHeightAndLabelsOneIndentPerLevel) {
    EXPECT_GE(h, 16);
    EXPECT_LE(h, 20);
    EXPECT_EQ(h % 2, 0) << "even rows keep the dotted lines in phase";
    EXPECT_EQ(SendMessageA(tree, TVM_GETINDENT, 0, 0), 19);
    struct Case {
        const char* name;
        int row, left;
    } cases[] = {{"Root", 0, 19},   {"Item 1", 1, 38}, {"Item 5", 5, 38},
                 {"Item 6", 6, 57}, {"Item 9", 9, 57}, {"Item 10", 10, 76}};
    for (const Case& c : cases) {
        RECT r = labelRect(tree, item(c.name));
        EXPECT_EQ(r.left, c.left) << c.name;
        EXPECT_EQ(r.top, c.row * h) << c.name;
        EXPECT_EQ(r.bottom - r.top, h) << c.name;
        // The label's width depends on the font and the text, so only a lower bound is checked.
        EXPECT_GT(r.right - r.left, 20) << c.name;
    }
}

// An item at level L has its button in the 19 pixels from 19 * L, and its label begins after them.
// For Item 5, at level 1, the button covers x 19 to 37 and the label starts at 38, which is why
// both edges are in the table. Item 1 and Item 6 have no children, so the same column (x 28 and x
// 50) counts as indentation for them. Indentation still reports the item of its row.
TEST_F(TreePanelTest, HitTestsOnButtonsIndentationLabelsAndOutside) {
    struct Case {
        int row, x;
        const char* name; // null: no item
        UINT flags;
    } cases[] = {
        {0, 4, "Root", TVHT_ONITEMBUTTON},    {0, 9, "Root", TVHT_ONITEMBUTTON},
        {0, 25, "Root", TVHT_ONITEMLABEL},    {0, 120, "Root", TVHT_ONITEMRIGHT},
        {1, 5, "Item 1", TVHT_ONITEMINDENT},  {1, 28, "Item 1", TVHT_ONITEMINDENT},
        {1, 40, "Item 1", TVHT_ONITEMLABEL},  {5, 5, "Item 5", TVHT_ONITEMINDENT},
        {5, 19, "Item 5", TVHT_ONITEMBUTTON}, {5, 37, "Item 5", TVHT_ONITEMBUTTON},
        {5, 38, "Item 5", TVHT_ONITEMLABEL},  {9, 30, "Item 9", TVHT_ONITEMINDENT},
        {9, 45, "Item 9", TVHT_ONITEMBUTTON}, {9, 60, "Item 9", TVHT_ONITEMLABEL},
        {6, 50, "Item 6", TVHT_ONITEMINDENT},
    };
    for (const Case& c : cases) {
        UINT flags = 0;
        HTREEITEM hit = hitTest(tree, rowPoint(c.row, c.x), &flags);
        EXPECT_EQ(hit, item(c.name)) << c.row << "," << c.x;
        EXPECT_EQ(flags, c.flags) << c.name << " at x " << c.x;
    }
    struct Outside {
        POINT pt;
        UINT flags;
    } outside[] = {{{-1, 5}, TVHT_TOLEFT},
                   {{200, 5}, TVHT_TORIGHT},
                   {{5, -3}, TVHT_ABOVE},
                   {{5, 400}, TVHT_BELOW},
                   {{-4, -4}, TVHT_TOLEFT | TVHT_ABOVE}};
    // The points lie outside the 144 x 159 window. A point that is out in both directions, such as
    // (-4, -4), gets both flags combined.
    for (const Outside& o : outside) {
        UINT flags = 0;
        EXPECT_EQ(hitTest(tree, o.pt, &flags), nullptr);
        EXPECT_EQ(flags, o.flags) << o.pt.x << "," << o.pt.y;
    }
    // Scrolled by two rows, Item 10 is on the ninth row: its indentation still counts from the
    // left.
    SendMessageA(tree, WM_VSCROLL, SB_LINEDOWN, 0);
    // Item 10 moves from row 10 to row 8. Its label still starts at 76, so x 70 is indentation and
    // x 80 is on the label.
    SendMessageA(tree, WM_VSCROLL, SB_LINEDOWN, 0);
    UINT scrolled = 0;
    EXPECT_EQ(hitTest(tree, rowPoint(8, 70), &scrolled), item("Item 10"));
    EXPECT_EQ(scrolled, UINT(TVHT_ONITEMINDENT));
    EXPECT_EQ(hitTest(tree, rowPoint(8, 80), &scrolled), item("Item 10"));
    EXPECT_EQ(scrolled, UINT(TVHT_ONITEMLABEL));
    // Back to the top, so that row numbers count from Root again for the check that follows.
    SendMessageA(tree, WM_VSCROLL, SB_TOP, 0);
    // Below the last row of a short tree: nowhere.
    SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item("Item 5")));
    UINT flags = 0;
    EXPECT_EQ(hitTest(tree, rowPoint(7, 30), &flags), nullptr);
    EXPECT_EQ(flags, UINT(TVHT_NOWHERE));
}

TEST_F(TreePanelTest, TheTreeScrollsVerticallyWhenItsRowsDoNotFit) {
    // The control shows and hides its scroll bars through its own window style, so the style bits
    // tell which bars are present.
    DWORD style = static_cast<DWORD>(GetWindowLongA(tree, GWL_STYLE));
    EXPECT_TRUE(style & WS_VSCROLL) << "13 rows do not fit in 159 pixels";
    EXPECT_FALSE(style & WS_HSCROLL) << "the widest label fits";
    RECT client{};
    GetClientRect(tree, &client);
    EXPECT_EQ(client.bottom, 159);
    // The vertical bar takes its width from the client area. The full height of 159 remains, as
    // there is no horizontal bar.
    EXPECT_EQ(client.right, 144 - GetSystemMetrics(SM_CXVSCROLL));
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(tree, SB_VERT, &si));
    EXPECT_EQ(si.nMin, 0);
    // The vertical bar counts rows, not pixels: 13 rows give the range 0 to 12, and the page is
    // the number of whole rows that fit, for example 159 / 16 = 9.
    EXPECT_EQ(si.nMax, 12);
    EXPECT_EQ(si.nPage, UINT(159 / h));
    EXPECT_EQ(si.nPos, 0);
    SendMessageA(tree, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(next(tree, TVGN_FIRSTVISIBLE), item("Item 1"));
    EXPECT_EQ(labelRect(tree, item("Item 1")).top, 0);
    EXPECT_EQ(GetScrollPos(tree, SB_VERT), 1);
    SendMessageA(tree, WM_VSCROLL, SB_BOTTOM, 0);
    // The last position still fills a page, so it is the row count less the page: 13 - 9 = 4 for
    // rows of 16 pixels.
    EXPECT_EQ(GetScrollPos(tree, SB_VERT), 13 - static_cast<int>(si.nPage));
    // Collapsing Root leaves one row: the bar goes.
    SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item("Root")));
    EXPECT_FALSE(GetWindowLongA(tree, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(next(tree, TVGN_FIRSTVISIBLE), item("Root"));
}

TEST_F(TreePanelTest, ANarrowTreeScrollsHorizontally) {
    // Item 10's label starts at x 76, so a width of 70 cannot show it without scrolling.
    SetWindowPos(tree, nullptr, 0, 0, 70, 159, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(GetWindowLongA(tree, GWL_STYLE) & WS_HSCROLL);
    RECT before = labelRect(tree, item("Item 10"));
    SendMessageA(tree, WM_HSCROLL, SB_LINERIGHT, 0);
    RECT after = labelRect(tree, item("Item 10"));
    // One step to the right is one indent, 19 pixels, and this bar's position is in pixels,
    // whereas the vertical bar counts rows.
    EXPECT_EQ(after.left, before.left - 19);
    EXPECT_EQ(GetScrollPos(tree, SB_HORZ), 19);
}

TEST_F(TreePanelTest, ClicksOnButtonsToggleAndKeepTheCaret) {
    click(tree, rowPoint(5, 28)); // Item 5's button
    EXPECT_EQ(state(tree, item("Item 5"), TVIS_EXPANDED), 0u);
    // labelRect fills the rectangle with -1 when the control has none for the item.
    EXPECT_EQ(labelRect(tree, item("Item 6")).left, -1) << "Item 6 has no row now";
    EXPECT_EQ(caret(tree), item("Root"));
    // notesOf returns copies, so these two lists keep their single entries when the later clicks
    // add notes.
    auto expanding = notesOf(TVN_ITEMEXPANDING), expanded = notesOf(TVN_ITEMEXPANDED);
    ASSERT_EQ(expanding.size(), 1u);
    ASSERT_EQ(expanded.size(), 1u);
    EXPECT_EQ(expanding[0].action, UINT(TVE_COLLAPSE));
    EXPECT_EQ(expanding[0].newItem, item("Item 5"));
    EXPECT_EQ(expanded[0].newItemState & TVIS_EXPANDED, 0u);
    EXPECT_TRUE(notesOf(TVN_SELCHANGING).empty()) << "a button press does not select";

    // The click helper moves the clock on by a second, so a second press at the same point is
    // another click and not a double-click.
    click(tree, rowPoint(5, 28));
    EXPECT_EQ(state(tree, item("Item 5"), TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    // The note of the first click, a collapse, is still recorded, so the last entry is the one to
    // look at.
    EXPECT_EQ(notesOf(TVN_ITEMEXPANDED).back().action, UINT(TVE_EXPAND));
    // The root's own button, in the first column.
    click(tree, rowPoint(0, 9));
    EXPECT_EQ(state(tree, item("Root"), TVIS_EXPANDED), 0u);
    // This message counts the rows that fit in the window and not the items shown: only Root is
    // left, yet the answer is still 159 / h.
    EXPECT_EQ(SendMessageA(tree, TVM_GETVISIBLECOUNT, 0, 0), 159 / h);
}

TEST_F(TreePanelTest, ClickOnALabelSelectsByMouse) {
    // Item 2's label starts at x 38, so x 45 is on the label.
    click(tree, rowPoint(2, 45)); // Item 2
    EXPECT_EQ(caret(tree), item("Item 2"));
    EXPECT_EQ(GetFocus(), tree);
    auto changing = notesOf(TVN_SELCHANGING), changed = notesOf(TVN_SELCHANGED);
    ASSERT_EQ(changing.size(), 1u);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].action, UINT(TVC_BYMOUSE));
    EXPECT_EQ(changed[0].oldItem, item("Root"));
    EXPECT_EQ(changed[0].newItem, item("Item 2"));
    EXPECT_EQ(state(tree, item("Root"), TVIS_SELECTED), 0u);
    ASSERT_EQ(notesOf(NM_SETFOCUS).size(), 1u);
    ASSERT_EQ(notesOf(NM_CLICK).size(), 1u);
    // The id is the 1 that panelTree passes in place of a menu handle when it creates the tree.
    EXPECT_EQ(notesOf(NM_CLICK)[0].idFrom, 1u);
    // The press happened before the release's click notification.
    size_t sel = 0, clicked = 0;
    // Each of the two codes was asserted to occur once, so the loop finds their only positions. It
    // relies on Notes() keeping the order of arrival.
    for (size_t i = 0; i < Notes().size(); ++i) {
        if (Notes()[i].code == TVN_SELCHANGED) sel = i;
        if (Notes()[i].code == NM_CLICK) clicked = i;
    }
    EXPECT_LT(sel, clicked);
    // A click in the indentation of an item changes nothing.
    click(tree, rowPoint(3, 10));
    EXPECT_EQ(caret(tree), item("Item 2"));
}

TEST_F(TreePanelTest, TheParentMayRefuseASelectionOrAnExpansion) {
    // A TRUE answer to the "changing" or "expanding" notification refuses the action. The answers
    // stay in force for the whole test, until the next SetUp clears them.
    Answers()[TVN_SELCHANGING] = TRUE;
    Answers()[TVN_ITEMEXPANDING] = TRUE;
    click(tree, rowPoint(2, 45));
    EXPECT_EQ(caret(tree), item("Root"));
    EXPECT_TRUE(notesOf(TVN_SELCHANGED).empty());
    click(tree, rowPoint(5, 28));
    EXPECT_EQ(state(tree, item("Item 5"), TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    EXPECT_TRUE(notesOf(TVN_ITEMEXPANDED).empty());
    // The parent is asked about a selection made by message as well, and the refusal comes back as
    // a FALSE result.
    EXPECT_FALSE(
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item("Item 3"))));
}

TEST_F(TreePanelTest, DoubleClickOnALabelToggles) {
    // The first press selects the item, and the double-click then toggles it, so the caret moves
    // as well as the expansion.
    doubleClick(tree, rowPoint(5, 45)); // Item 5's label
    EXPECT_EQ(caret(tree), item("Item 5"));
    EXPECT_EQ(state(tree, item("Item 5"), TVIS_EXPANDED), 0u);
    EXPECT_EQ(notesOf(NM_DBLCLK).size(), 1u);
    doubleClick(tree, rowPoint(5, 45));
    EXPECT_EQ(state(tree, item("Item 5"), TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    // A parent that takes the double-click keeps the tree from toggling.
    Answers()[NM_DBLCLK] = TRUE;
    doubleClick(tree, rowPoint(5, 45));
    EXPECT_EQ(state(tree, item("Item 5"), TVIS_EXPANDED), UINT(TVIS_EXPANDED));
}

TEST_F(TreePanelTest, SelectingAnItemBelowTheViewScrollsItIn) {
    // With rows of 16 pixels, row 9 spans 144 to 160 and sticks out of the 159 pixels by one.
    // Scrolling by a single row is enough, which leaves Item 1 on top.
    click(tree, rowPoint(9, 65)); // Item 9, on the row cut by the bottom edge
    EXPECT_EQ(caret(tree), item("Item 9"));
    EXPECT_EQ(next(tree, TVGN_FIRSTVISIBLE), item("Item 1"));
    RECT r = labelRect(tree, item("Item 9"));
    EXPECT_LE(r.bottom, 159);
}

TEST_F(TreePanelTest, CollapsingAboveTheCaretMovesItToTheCollapsedItem) {
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item("Item 11")));
    EXPECT_NE(next(tree, TVGN_FIRSTVISIBLE), item("Root")) << "the caret was scrolled into view";
    // Back to the top, so that Item 5's button is on row 5 again for the click.
    SendMessageA(tree, WM_VSCROLL, SB_TOP, 0);
    // Drops the notes of selecting Item 11, so that the one change counted below is the move that
    // the collapse causes.
    Notes().clear();
    click(tree, rowPoint(5, 28));
    EXPECT_EQ(caret(tree), item("Item 5"));
    ASSERT_EQ(notesOf(TVN_SELCHANGED).size(), 1u);
    EXPECT_EQ(notesOf(TVN_SELCHANGED)[0].oldItem, item("Item 11"));
}

TEST_F(TreePanelTest, KeyboardNavigation) {
    // Keys go to the window with the focus, and press() names no window.
    SetFocus(tree);
    // Left on an expanded item collapses it and on a childless one goes to the parent. Right on an
    // expanded item goes to its first child, and Backspace goes to the parent. Up on Root stays
    // where it is.
    struct Case {
        const char* from;
        int vk;
        const char* to;
        const char* collapsed; // an item the key collapsed, or null
    } cases[] = {
        {"Root", VK_DOWN, "Item 1", nullptr},        {"Item 1", VK_UP, "Root", nullptr},
        {"Item 4", VK_DOWN, "Item 5", nullptr},      {"Item 8", VK_DOWN, "Item 9", nullptr},
        {"Item 6", VK_LEFT, "Item 5", nullptr},      {"Item 5", VK_RIGHT, "Item 6", nullptr},
        {"Item 5", VK_LEFT, "Item 5", "Item 5"},     {"Root", VK_UP, "Root", nullptr},
        {"Item 7", VK_HOME, "Root", nullptr},        {"Item 2", VK_END, "Item 12", nullptr},
        {"Item 9", VK_SUBTRACT, "Item 9", "Item 9"}, {"Item 3", VK_BACK, "Root", nullptr},
    };
    for (const Case& c : cases) {
        // Every case starts from the panel's expansion.
        for (const char* name : {"Root", "Item 5", "Item 9"})
            SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item(name)));
        // Placing the caret by message sends notifications of its own, so the record is cleared
        // before the key and holds only what the key caused.
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item(c.from)));
        Notes().clear();
        press(c.vk);
        EXPECT_EQ(text(tree, caret(tree)), c.to) << c.from << " key " << c.vk;
        if (c.collapsed) {
            EXPECT_EQ(state(tree, item(c.collapsed), TVIS_EXPANDED), 0u)
                << c.from << " key " << c.vk;
        }
        // The key is reported to the parent even when it moves nothing, as with Up on Root.
        ASSERT_FALSE(notesOf(TVN_KEYDOWN).empty());
        // One side is a std::string so that the names are compared by content and not as pointers.
        if (std::string(c.from) != c.to) {
            ASSERT_FALSE(notesOf(TVN_SELCHANGED).empty()) << c.from << " key " << c.vk;
            EXPECT_EQ(notesOf(TVN_SELCHANGED).back().action, UINT(TVC_BYKEYBOARD));
        }
    }
}

TEST_F(TreePanelTest, KeypadKeysAndRightExpand) {
    SetFocus(tree);
    SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item("Item 5")));
    // Item 9 is hidden under the collapsed Item 5 here. Its own expanded bit is kept separately,
    // which the check after the first Right relies on.
    SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item("Item 9")));
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item("Item 5")));
    press(VK_RIGHT);
    EXPECT_EQ(state(tree, item("Item 5"), TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    EXPECT_EQ(caret(tree), item("Item 5")) << "the first Right only expands";
    EXPECT_EQ(state(tree, item("Item 9"), TVIS_EXPANDED), 0u);
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item("Root")));
    press(VK_SUBTRACT);
    EXPECT_EQ(state(tree, item("Root"), TVIS_EXPANDED), 0u);
    press(VK_ADD);
    EXPECT_EQ(state(tree, item("Root"), TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    // Item 9 is still collapsed from the start of the test, so two levels are closed when * is
    // pressed on Root.
    SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item("Item 5")));
    press(VK_MULTIPLY);
    EXPECT_EQ(state(tree, item("Item 5"), TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    EXPECT_EQ(state(tree, item("Item 9"), TVIS_EXPANDED), UINT(TVIS_EXPANDED))
        << "* expands the whole branch";
    // A lower bound and not an exact count: Right, minus, plus and * each changed the expansion in
    // this test.
    EXPECT_GE(notesOf(TVN_ITEMEXPANDED).size(), 3u);
}

TEST_F(TreePanelTest, FocusNotifications) {
    // A sibling that can take the focus. It starts at x 200, clear of the tree, which ends at 154.
    HWND other = CreateWindowExA(0, "Recorder", "", WS_CHILD | WS_VISIBLE, 200, 10, 40, 20, parent,
                                 nullptr, nullptr, nullptr);
    SetFocus(tree);
    SetFocus(other);
    ASSERT_EQ(notesOf(NM_SETFOCUS).size(), 1u);
    ASSERT_EQ(notesOf(NM_KILLFOCUS).size(), 1u);
}

} // namespace
