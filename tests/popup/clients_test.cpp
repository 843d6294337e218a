// The tree and day-list clients inside a real panel: Enter, clicks on labels, expand buttons and
// indentation, hovering, blank space, and the line each appends to the active document.
#include <string>

#include "platform/win/richedit.h"
#include "popup_fixture.h"

namespace {

// These tests show the tree or the list in a real popup, send it keys and mouse input, and read
// the outcome in two places: the view's text, which starts as "abc" and gains a line when
// something is chosen, and PopupDeletions, which rises when the panel has closed. A popup deletes
// itself on closing, so the deletion count must be looked at before the pointer is used. The
// controls belong to the fixture and outlive the panel, so their selection can still be read
// afterwards. A few tests call a client's handlers directly, without a panel, to check the exact
// answer codes.
constexpr DWORD kPanelStyle = WS_BORDER | PPS_ANCHORBORDER;

class ClientsTest : public PopupTest {
protected:
    // A failed ASSERT in here leaves only this helper; the calling test goes on.
    void openTree() {
        makeTree();
        popup = new CountedPopup;
        ASSERT_TRUE(
            popup->Display(&tree, frame, RECT{20, 40, 50, 60}, &tree.m_popupClient, kPanelStyle));
        pump();
    }
    void openList() {
        makeList();
        popup = new CountedPopup;
        ASSERT_TRUE(
            popup->Display(&list, frame, RECT{20, 40, 50, 60}, &list.m_popupClient, kPanelStyle));
        pump();
    }
    // The count comes first because a closed popup has deleted itself: the && then keeps the
    // dangling pointer from being followed. This relies on the count being zero when the popup is
    // opened.
    bool open() const { return PopupDeletions() == 0 && popup->m_pControl->IsWindowVisible(); }
    // The walk follows the items as they are shown, so one under a collapsed parent is not found
    // and gives null. The point helpers pass the result on unchecked, so the text they are given
    // must name an item that is showing.
    HTREEITEM named(const char* text) {
        for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextItem(h, TVGN_NEXTVISIBLE))
            if (tree.GetItemText(h) == text) return h;
        return nullptr;
    }
    POINT labelOf(const char* text) {
        CRect r;
        // TRUE asks for the rectangle of the text alone. The middle of the whole row could fall
        // beside the label.
        tree.GetItemRect(named(text), &r, TRUE);
        return screenOf(tree, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // The first point left of an item's label whose hit flags include the given bit.
    POINT partOf(const char* text, UINT flag) {
        CRect r;
        tree.GetItemRect(named(text), &r, TRUE);
        // Going left from the label, a pixel at a time, gives the nearest matching point without
        // fixed widths for buttons or indentation.
        for (int x = r.left - 1; x >= 0; --x) {
            UINT flags = 0;
            if (tree.HitTest(CPoint(x, (r.top + r.bottom) / 2), &flags) && (flags & flag))
                return screenOf(tree, POINT{x, (r.top + r.bottom) / 2});
        }
        // This marks the test as failed but does not stop it, so a point must still be returned.
        ADD_FAILURE() << "no such part for " << text;
        return POINT{0, 0};
    }
    POINT itemOf(int index) {
        CRect r;
        list.GetItemRect(index, &r, LVIR_BOUNDS);
        return screenOf(list, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    // Not owned here: the popup deletes itself when it closes, and the pointer is not cleared.
    CountedPopup* popup = nullptr;
};

// The rich-edit control keeps the line's CR LF as one paragraph mark, which it reads back as CR.

TEST_F(ClientsTest, EnterOnTheTreeAtOnceReportsRoot) {
    openTree();
    EXPECT_EQ(::GetFocus(), tree.m_hWnd) << "the tree has the keys";
    key(VK_RETURN);
    EXPECT_EQ(viewText(), "abcCMyTreeCtrl::Selection = \"Root\"\r");
    EXPECT_EQ(PopupDeletions(), 1);
    // The tree is lent to the panel: after closing it is hidden and is the frame's child again.
    EXPECT_FALSE(tree.IsWindowVisible());
    EXPECT_EQ(tree.GetParent()->m_hWnd, frame->m_hWnd);
}

TEST_F(ClientsTest, ArrowKeysMoveInTheTreeAndTheReportFollowsTheCaret) {
    openTree();
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_TRUE(open());
    key(VK_RETURN);
    EXPECT_EQ(viewText(), "abcCMyTreeCtrl::Selection = \"Item 2\"\r");
}

TEST_F(ClientsTest, ExpandButtonsAndIndentationKeepTheTreePanelOpen) {
    openTree();
    HTREEITEM nine = named("Item 9");
    // The item must start expanded, or the first click would open it and the checks below would
    // read the wrong way round.
    ASSERT_TRUE(tree.GetItemState(nine, TVIS_EXPANDED) & TVIS_EXPANDED);
    click(partOf("Item 9", TVHT_ONITEMBUTTON));
    EXPECT_TRUE(open()) << "a click on the minus button";
    EXPECT_FALSE(tree.GetItemState(nine, TVIS_EXPANDED) & TVIS_EXPANDED) << "it collapsed";
    click(partOf("Item 9", TVHT_ONITEMBUTTON));
    EXPECT_TRUE(tree.GetItemState(nine, TVIS_EXPANDED) & TVIS_EXPANDED);
    click(partOf("Item 7", TVHT_ONITEMINDENT));
    EXPECT_TRUE(open()) << "a click on the indentation";
    // Pressed on a button, released on a label: still open.
    press(partOf("Item 5", TVHT_ONITEMBUTTON));
    // A release chooses only when the press before it was on a label, which the client keeps in
    // m_bSelectOnRelease. The press on the button cleared it, so ending on a label does nothing.
    release(labelOf("Item 2"));
    EXPECT_TRUE(open());
    EXPECT_EQ(viewText(), "abc");
    // Nothing above closed the panel, so the test has to.
    popup->Close(true, false);
}

TEST_F(ClientsTest, AReleaseOnALabelAfterAPressOnAnotherClosesWithTheCaretItem) {
    openTree();
    // The press selects Item 3; the release on Item 6 chooses whatever the caret is then.
    press(labelOf("Item 3"));
    release(labelOf("Item 6"));
    EXPECT_EQ(PopupDeletions(), 1);
    HTREEITEM caret = tree.GetNextItem(nullptr, TVGN_CARET);
    // Building the expected line from the caret ties the report to it; the next check then pins
    // the caret to the pressed item, not the one under the release.
    EXPECT_EQ(viewText(),
              "abcCMyTreeCtrl::Selection = \"" + std::string(tree.GetItemText(caret)) + "\"\r");
    EXPECT_EQ(std::string(tree.GetItemText(caret)), "Item 3");
}

TEST_F(ClientsTest, AClickOnATreeLabelChoosesItAndTheNextClickGoesWhereItIsMade) {
    openTree();
    click(labelOf("Item 8"));
    EXPECT_EQ(viewText(), "abcCMyTreeCtrl::Selection = \"Item 8\"\r");
    // The tree took the capture on the press and the panel's closing ate the release: the
    // hidden tree must not keep it.
    EXPECT_EQ(::GetCapture(), nullptr);
    // Appending the line leaves the caret at its end, so it is moved to the start first. Otherwise
    // the check that start is above 0 would pass even if the click never reached the view.
    view->SetSel(0, 0);
    click(screenOf(*view, POINT{200, 5}));
    long start = -1, end = -1;
    view->GetSel(start, end);
    EXPECT_GT(start, 0) << "the click in the document put its caret at the end of the line";
}

TEST_F(ClientsTest, TheTreeRemembersWhereThePressWas) {
    makeTree();
    CMyTreeCtrl::XPopupClient& client = tree.m_popupClient;
    // There is no panel to size the tree here, so the test does it. The points passed to the
    // client are in the tree's own coordinates, not the screen's.
    tree.MoveWindow(0, 0, 144, 159);
    CRect label;
    tree.GetItemRect(named("Item 1"), &label, TRUE);
    CPoint onLabel((label.left + label.right) / 2, (label.top + label.bottom) / 2);
    struct Case {
        CPoint down, up;
        bool selectOnRelease;
        int answer;
    } cases[] = {
        {onLabel, onLabel, true, PCR_CLOSE},
        {CPoint(2, onLabel.y), onLabel, false, PCR_DEFAULT}, // the indentation of Item 1
    };
    for (const Case& c : cases) {
        // The flag starts as the opposite of what is expected, so the press has to write it in
        // both cases, clearing as well as setting it.
        tree.m_bSelectOnRelease = !c.selectOnRelease;
        EXPECT_EQ(client.OnLButtonDown(0, c.down), PCR_DEFAULT);
        EXPECT_EQ(tree.m_bSelectOnRelease, c.selectOnRelease);
        EXPECT_EQ(client.OnLButtonUp(0, c.up), c.answer);
    }
    EXPECT_EQ(client.OnKeyDown(VK_RETURN, 1, 0), PCR_CLOSE);
    // Keys other than Enter are left to the tree, which moves its own caret with them.
    for (UINT k : {UINT(VK_DOWN), UINT(VK_UP), UINT(VK_LEFT), UINT(VK_RIGHT), UINT('A')})
        EXPECT_EQ(client.OnKeyDown(k, 1, 0), PCR_DEFAULT) << k;
    EXPECT_TRUE(client.OnInit());
    EXPECT_EQ(client.GetChildClient(tree.m_hWnd), nullptr);
}

TEST_F(ClientsTest, TheListStartsUnselectedAndEnterReportsAnEmptyItem) {
    openList();
    EXPECT_EQ(list.GetItemCount(), 38);
    // -1 stands for no selection. Enter still closes the panel and reports, with empty text
    // between the quotes.
    EXPECT_EQ(list.GetSelectedItem(), -1);
    EXPECT_EQ(::GetFocus(), list.m_hWnd);
    key(VK_RETURN);
    EXPECT_EQ(viewText(), "abcCMyListCtrl::Selection = \"\"\r");
}

TEST_F(ClientsTest, HoveringSelectsAndEnterReportsTheHoveredDay) {
    openList();
    moveTo(itemOf(2));
    // Moving the pointer is not enough: the list selects by hovering only after a delay, so the
    // clock has to advance.
    advance(1000);
    EXPECT_EQ(list.GetSelectedItem(), 2);
    EXPECT_TRUE(open());
    key(VK_RETURN);
    EXPECT_EQ(viewText(), "abcCMyListCtrl::Selection = \"Wed\"\r");
}

TEST_F(ClientsTest, AClickOnAListItemChoosesItAndBlankSpaceKeepsThePanelOpen) {
    openList();
    CRect cr;
    list.GetClientRect(&cr);
    POINT blank = screenOf(list, POINT{cr.right - 3, cr.bottom - 3});
    // The point near the corner is only presumed empty. If the layout put an item there, the click
    // would choose it and the test would be about something else.
    ASSERT_LT(list.HitTest(CPoint(cr.right - 3, cr.bottom - 3)), 0) << "really blank";
    click(blank);
    EXPECT_TRUE(open());
    EXPECT_EQ(list.GetSelectedItem(), -1) << "the press selected nothing";
    click(itemOf(4));
    EXPECT_EQ(viewText(), "abcCMyListCtrl::Selection = \"Fri\"\r");
    // The panel is gone, but the list keeps the clicked item both selected and focused.
    EXPECT_EQ(list.GetItemState(4, LVIS_SELECTED | LVIS_FOCUSED),
              UINT(LVIS_SELECTED | LVIS_FOCUSED));
}

TEST_F(ClientsTest, TheListClientTakesEditingAwayAndScrollsOnShowing) {
    makeList();
    // The style is added first so that OnInit has something to remove; without this the check
    // below could pass for nothing.
    list.ModifyStyle(0, LVS_EDITLABELS);
    CMyListCtrl::XPopupClient& client = list.m_popupClient;
    EXPECT_TRUE(client.OnInit());
    EXPECT_FALSE(list.GetStyle() & LVS_EDITLABELS);
    // The press is always eaten; only one on an item selects.
    EXPECT_EQ(client.OnLButtonDown(0, CPoint(190, 122)), PCR_HANDLED);
    EXPECT_EQ(list.GetSelectedItem(), -1);
    CRect r;
    // Index 37 is the last of the 38 items.
    list.GetItemRect(37, &r, LVIR_BOUNDS);
    CPoint last((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(client.OnLButtonDown(0, last), PCR_HANDLED);
    EXPECT_EQ(list.GetSelectedItem(), 37);
    EXPECT_EQ(std::string(list.GetItemText(37, 0)), "31");
    EXPECT_EQ(client.OnLButtonUp(0, last), PCR_CLOSE);
    // The place of the release decides: on an item it closes, on blank space it does not, with no
    // new press between the two calls.
    EXPECT_EQ(client.OnLButtonUp(0, CPoint(190, 122)), PCR_DEFAULT);
    EXPECT_EQ(client.OnKeyDown(VK_RETURN, 1, 0), PCR_CLOSE);
    EXPECT_EQ(client.OnKeyDown(VK_DOWN, 1, 0), PCR_DEFAULT);
    EXPECT_EQ(client.GetChildClient(list.m_hWnd), nullptr);
}

TEST_F(ClientsTest, GetSelectedItemGivesTheFirstSelectedIndex) {
    makeList();
    struct Case {
        std::vector<int> selected;
        int expected;
    } cases[] = {{{}, -1}, {{0}, 0}, {{37}, 37}, {{5, 9}, 5}};
    // One list serves all the cases, so each begins by clearing what the one before selected. With
    // 5 and 9 both selected, the lower index is the answer.
    for (const Case& c : cases) {
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, LVIS_SELECTED);
        // Around the single selection style: each is set straight on the item.
        list.ModifyStyle(LVS_SINGLESEL, 0);
        for (int i : c.selected)
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(list.GetSelectedItem(), c.expected);
    }
}

TEST_F(ClientsTest, CancellingOrHavingNoDocumentAppendsNothing) {
    struct Case {
        const char* what;
        bool noView;
        int vk;
    } cases[] = {{"Escape", false, VK_ESCAPE}, {"Enter with no document", true, VK_RETURN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two popups are closed within this one test, so the count starts again for each and must
        // reach exactly 1.
        PopupDeletions() = 0;
        // The active view is not put back, so a case that needs it must come before this one.
        if (c.noView) frame->SetActiveView(nullptr);
        // The first popup hands the tree back still alive, so the second pass shows the same
        // window instead of creating it again.
        if (!tree.m_hWnd) makeTree();
        popup = new CountedPopup;
        ASSERT_TRUE(
            popup->Display(&tree, frame, RECT{20, 40, 50, 60}, &tree.m_popupClient, kPanelStyle));
        pump();
        key(c.vk);
        EXPECT_EQ(PopupDeletions(), 1);
        EXPECT_EQ(viewText(), "abc");
    }
}

TEST_F(ClientsTest, TheLineGoesAfterTheLastCharacterWhateverTheSelection) {
    view->SendMessage(EM_SETSEL, 0, 1); // "a" selected
    openList();
    click(itemOf(6));
    // Had the line replaced the selection, the "a" would be gone and "bc" would follow the line.
    EXPECT_EQ(viewText(), "abcCMyListCtrl::Selection = \"Sun\"\r");
    CHARRANGE cr{};
    view->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    EXPECT_EQ(cr.cpMin, cr.cpMax) << "the caret after the line";
    EXPECT_EQ(cr.cpMin, view->GetWindowTextLength());
    EXPECT_FALSE(view->SendMessage(EM_CANUNDO)) << "the line is outside the undo history";
}

} // namespace
