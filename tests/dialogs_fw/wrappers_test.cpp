// The control wrappers as thin layers over their messages: created with Create(style, rect,
// parent, id) on the right class, and each member giving what the control answers.
#include "dialogs_fixture.h"

#include "platform/fw/cpoint.h"
#include "platform/fw/ctl_button.h"
#include "platform/fw/ctl_combobox.h"
#include "platform/fw/ctl_edit.h"
#include "platform/fw/ctl_listbox.h"
#include "platform/fw/ctl_static.h"
#include "platform/win/resources.h"

namespace {

// Creates real controls as children of one owner window and checks what the wrapper members return
// for them. Within a test the checks build on each other: text, items and selections left by one
// call are what the next ones measure, so the order of calls matters. Indices count from zero, and
// the tests expect a bad one to give LB_ERR, CB_ERR or an emptied CString. ClassOf upper-cases the
// window class name so that the comparison does not depend on its spelling; the zeros that fill
// the rest of its buffer stay zeros.
std::string ClassOf(const CWnd& wnd) {
    char name[32] = {};
    ::GetClassNameA(wnd.m_hWnd, name, sizeof name);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

class WrappersTest : public DialogsFwTest {
protected:
    void SetUp() override {
        DialogsFwTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test creates controls
        // on a missing parent.
        ASSERT_TRUE(owner.CreateOwner());
    }
    // 200 wide with its corner at 10,10. A height of 20 gives a bottom of 30.
    RECT rc(int height = 100) const { return RECT{10, 10, 210, 10 + height}; }
    // The controls are locals of the test bodies, so their objects are destroyed before this one.
    COwnerWnd owner;
};

TEST_F(WrappersTest, EachWrapperMakesItsClassAndKnowsItsRuntimeClass) {
    CButton button;
    CStatic label;
    CEdit edit;
    CListBox list;
    CComboBox combo;
    // WS_CHILD is left out of these styles on purpose: the loop below checks that Create adds it.
    ASSERT_TRUE(button.Create("&Go", WS_VISIBLE | BS_PUSHBUTTON, rc(20), &owner, 11));
    ASSERT_TRUE(label.Create("Label", WS_VISIBLE | SS_LEFT, rc(20), &owner, 12));
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, rc(20), &owner, 13));
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS, rc(), &owner, 14));
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, rc(), &owner, 15));
    struct Case {
        CWnd* wnd;
        const char* cls;
        CRuntimeClass* rtc;
        int id;
    };
    const Case cases[] = {{&button, "BUTTON", RUNTIME_CLASS(CButton), 11},
                          {&label, "STATIC", RUNTIME_CLASS(CStatic), 12},
                          {&edit, "EDIT", RUNTIME_CLASS(CEdit), 13},
                          {&list, "LISTBOX", RUNTIME_CLASS(CListBox), 14},
                          {&combo, "COMBOBOX", RUNTIME_CLASS(CComboBox), 15}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClassOf(*c.wnd), c.cls);
        EXPECT_TRUE(c.wnd->IsKindOf(c.rtc)) << c.cls;
        EXPECT_TRUE(c.wnd->IsKindOf(RUNTIME_CLASS(CWnd))) << c.cls;
        EXPECT_EQ(c.wnd->GetDlgCtrlID(), c.id) << c.cls;
        EXPECT_TRUE(c.wnd->GetStyle() & WS_CHILD) << c.cls;
        // Create has to enter the object in the permanent map, or messages for the window would
        // not find it.
        EXPECT_EQ(CWnd::FromHandlePermanent(c.wnd->m_hWnd), c.wnd) << c.cls;
    }
    EXPECT_FALSE(button.IsKindOf(RUNTIME_CLASS(CEdit)));
    EXPECT_STREQ(RUNTIME_CLASS(CComboBox)->m_pBaseClass->m_lpszClassName, "CWnd");
}

TEST_F(WrappersTest, ButtonCheckStateAndStyle) {
    CButton check;
    ASSERT_TRUE(check.Create("Check", WS_VISIBLE | BS_AUTO3STATE, rc(20), &owner, 1));
    // The three-state style is needed here, because a plain check box has no indeterminate state.
    for (int state : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
        check.SetCheck(state);
        EXPECT_EQ(check.GetCheck(), state);
    }
    // SetState changes the pushed look, which is separate from the check mark set by SetCheck.
    check.SetState(TRUE);
    EXPECT_TRUE(check.GetState() & BST_PUSHED);
    check.SetState(FALSE);
    EXPECT_FALSE(check.GetState() & BST_PUSHED);
    // The button type is a number in the low bits and not a set of flags, so it has to be masked
    // out before comparing.
    EXPECT_EQ(check.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_AUTO3STATE));
    check.SetButtonStyle(BS_AUTOCHECKBOX);
    EXPECT_EQ(check.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_AUTOCHECKBOX));
    EXPECT_TRUE(check.GetStyle() & WS_VISIBLE); // only the button's own bits changed
}

TEST_F(WrappersTest, StaticIcon) {
    CStatic icon;
    ASSERT_TRUE(icon.Create("", WS_VISIBLE | SS_ICON, rc(32), &owner));
    HICON hIcon = ::LoadIconA(nullptr, MAKEINTRESOURCEA(128));
    ASSERT_TRUE(hIcon);
    // SetIcon returns the icon it replaces: null the first time, hIcon when it is taken away
    // again.
    EXPECT_EQ(icon.SetIcon(hIcon), nullptr);
    EXPECT_EQ(icon.GetIcon(), hIcon);
    EXPECT_EQ(icon.SetIcon(nullptr), hIcon);
}

TEST_F(WrappersTest, EditSelectionLinesUndoAndFlags) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, rc(), &owner, 1));
    edit.SetWindowText("first\r\nsecond line\r\nx");
    EXPECT_EQ(edit.GetLineCount(), 3);
    EXPECT_EQ(edit.LineIndex(1), 7);
    EXPECT_EQ(edit.LineLength(edit.LineIndex(1)), 11);
    EXPECT_EQ(edit.LineFromChar(8), 1);

    char line[32];
    EXPECT_EQ(edit.GetLine(1, line, sizeof line), 11);
    EXPECT_STREQ(line, "second line");
    // A short buffer gets what fits and no zero after it.
    char small[4] = {'?', '?', '?', '?'};
    EXPECT_EQ(edit.GetLine(1, small, 4), 4);
    EXPECT_EQ(std::string(small, 4), "seco");
    // EM_GETLINE expects the buffer size in the buffer's first WORD, and one byte cannot hold
    // that. The result is length 0 and an empty string.
    char tiny[1] = {'?'};
    EXPECT_EQ(edit.GetLine(0, tiny, 1), 0);
    EXPECT_EQ(tiny[0], '\0');

    edit.SetSel(0, 5);
    int a = -1, b = -1;
    edit.GetSel(a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);
    // The packed form has the start in the low word and the end in the high word; the SetSel
    // overload below takes the same form.
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(0, 5)));
    edit.SetSel(MAKELONG(2, 4));
    edit.GetSel(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    edit.SetSel(-1, 0); // -1 start: no selection
    edit.GetSel(a, b);
    EXPECT_EQ(a, b);

    // Both the modified flag and the undo buffer are cleared first, so that what is found below
    // comes from ReplaceSel alone.
    edit.SetModify(FALSE);
    edit.EmptyUndoBuffer();
    edit.SetSel(0, 5);
    // TRUE makes the replacement undoable; with FALSE the Undo below would have nothing to bring
    // back.
    edit.ReplaceSel("1st", TRUE);
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_EQ(edit.GetLine(0, line, sizeof line), 3);
    EXPECT_STREQ(line, "1st");
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(edit.GetLine(0, line, sizeof line), 5);
    EXPECT_STREQ(line, "first");
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());

    EXPECT_TRUE(edit.SetReadOnly());
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    edit.SetReadOnly(FALSE);
    EXPECT_FALSE(edit.GetStyle() & ES_READONLY);
    edit.LimitText(10);
    EXPECT_EQ(edit.GetLimitText(), 10u);
}

TEST_F(WrappersTest, EditClipboardAndClear) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, rc(20), &owner, 1));
    edit.SetWindowText("abcdef");
    edit.SetSel(0, 2);
    // Cutting "ab" leaves "cdef"; pasting it at position 2 gives "cdabef".
    edit.Cut();
    edit.SetSel(2, 2);
    edit.Paste();
    CString s;
    edit.GetWindowText(s);
    EXPECT_STREQ(s, "cdabef");
    edit.SetSel(0, 2);
    edit.Copy();
    edit.SetSel(4, 6);
    // Clear deletes "ef" without touching the clipboard, which still holds "cd" from Copy. Pasted
    // at the end of "cdab", it gives "cdabcd".
    edit.Clear();
    edit.SetSel(4, 4);
    edit.Paste();
    edit.GetWindowText(s);
    EXPECT_STREQ(s, "cdabcd");
}

TEST_F(WrappersTest, ListBoxStringsDataAndFinding) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_SORT, rc(), &owner, 1));
    // Each call returns the index at which the string landed. "apple" sorts before "pear" and so
    // also gets 0, moving "pear" to 1.
    EXPECT_EQ(list.AddString("pear"), 0);
    EXPECT_EQ(list.AddString("apple"), 0);
    EXPECT_EQ(list.InsertString(-1, "zucchini"), 2); // InsertString does not sort
    // The list is now apple, banana, pear, zucchini, and the checks below rely on these indices.
    // Index 9 lies beyond the end and is refused.
    EXPECT_EQ(list.InsertString(1, "banana"), 1);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.InsertString(9, "out"), LB_ERR);

    CString s;
    list.GetText(1, s);
    EXPECT_STREQ(s, "banana");
    char buf[16];
    // This overload is given no buffer size, so the caller must provide room for the text and its
    // zero: 9 bytes for "zucchini".
    EXPECT_EQ(list.GetText(3, buf), 8);
    EXPECT_STREQ(buf, "zucchini");
    EXPECT_EQ(list.GetTextLen(0), 5);
    // The old content shows that a failed GetText empties the string and does not leave it as it
    // was.
    s = "stale";
    list.GetText(7, s);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(list.GetText(7, buf), LB_ERR);

    // The search starts after the given index, so -1 starts at the top. It matches beginnings and
    // ignores case: "PE" finds "pear".
    EXPECT_EQ(list.FindString(-1, "PE"), 2);
    EXPECT_EQ(list.FindString(2, "a"), 0); // wraps after the last
    EXPECT_EQ(list.FindStringExact(-1, "pea"), LB_ERR);
    EXPECT_EQ(list.SelectString(-1, "b"), 1);
    EXPECT_EQ(list.GetCurSel(), 1);

    EXPECT_NE(list.SetItemData(2, 0xC0FFEE), LB_ERR);
    EXPECT_EQ(list.GetItemData(2), 0xC0FFEEu);
    int value = 5;
    // The pointer variant uses the same per-item value as SetItemData. Only the address is kept,
    // so the variable must outlive its use.
    list.SetItemDataPtr(0, &value);
    EXPECT_EQ(list.GetItemDataPtr(0), &value);

    // DeleteString returns how many items are left, here 4 - 1 = 3.
    EXPECT_EQ(list.DeleteString(1), 3);
    EXPECT_EQ(list.DeleteString(9), LB_ERR);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(WrappersTest, ListBoxMultipleSelectionCaretAndAnchor) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_EXTENDEDSEL, rc(), &owner, 1));
    for (const char* s : {"a", "b", "c", "d", "e"})
        list.AddString(s);
    // SetSel is for multiple-selection lists, hence LBS_EXTENDEDSEL. The second call adds item 1
    // and keeps item 3 selected.
    EXPECT_NE(list.SetSel(3), LB_ERR);
    EXPECT_NE(list.SetSel(1), LB_ERR);
    EXPECT_EQ(list.GetSelCount(), 2);
    EXPECT_TRUE(list.GetSel(3));
    EXPECT_FALSE(list.GetSel(2));
    int sel[4] = {-1, -1, -1, -1};
    // The indices come in list order and not in the order of selection: 1 before 3.
    EXPECT_EQ(list.GetSelItems(4, sel), 2);
    EXPECT_EQ(sel[0], 1);
    EXPECT_EQ(sel[1], 3);
    EXPECT_EQ(list.GetSelItems(1, sel), 1); // room for one: the first
    // -1 addresses all items at once.
    list.SetSel(-1, FALSE);
    EXPECT_EQ(list.GetSelCount(), 0);

    EXPECT_NE(list.SetCaretIndex(4), LB_ERR);
    EXPECT_EQ(list.GetCaretIndex(), 4);
    list.SetAnchorIndex(2);
    EXPECT_EQ(list.GetAnchorIndex(), 2);
}

TEST_F(WrappersTest, ListBoxGeometryAndHitTesting) {
    CListBox list;
    // LBS_NOINTEGRALHEIGHT keeps the list from shrinking itself to a whole number of rows.
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, rc(60),
                            &owner, 1));
    for (int i = 0; i < 20; ++i)
        list.AddString(std::to_string(i).c_str());
    // All items share one height in this list, so setting it through item 0 moves the others too.
    // Item 2 then spans 2 * 15 = 30 to 45, and a point at y 32 hits it.
    EXPECT_NE(list.SetItemHeight(0, 15), LB_ERR);
    EXPECT_EQ(list.GetItemHeight(0), 15);
    RECT r;
    ASSERT_NE(list.GetItemRect(2, &r), LB_ERR);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.bottom, 45);
    BOOL bOutside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, 32), bOutside), 2u);
    EXPECT_FALSE(bOutside);

    EXPECT_NE(list.SetTopIndex(5), LB_ERR);
    EXPECT_EQ(list.GetTopIndex(), 5);
    ASSERT_NE(list.GetItemRect(5, &r), LB_ERR);
    // Item rectangles are relative to the visible area: once item 5 is on top it starts at 0, and
    // y 1 hits it.
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, 1), bOutside), 5u);

    list.SetHorizontalExtent(700);
    EXPECT_EQ(list.GetHorizontalExtent(), 700);
}

TEST_F(WrappersTest, ComboBoxListSelectionAndEditField) {
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_VISIBLE | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, rc(120), &owner, 1));
    EXPECT_EQ(combo.AddString("Item 3"), 0);
    EXPECT_EQ(combo.AddString("Item 1"), 0);
    EXPECT_EQ(combo.AddString("Item 2"), 1);
    // -1 appends regardless of CBS_SORT. The order is now Item 1, Item 2, Item 3, Alpha.
    EXPECT_EQ(combo.InsertString(-1, "Alpha"), 3);
    EXPECT_EQ(combo.GetCount(), 4);

    CString s;
    combo.GetLBText(2, s);
    EXPECT_STREQ(s, "Item 3");
    char buf[16];
    EXPECT_EQ(combo.GetLBText(3, buf), 5);
    EXPECT_STREQ(buf, "Alpha");
    EXPECT_EQ(combo.GetLBTextLen(0), 6);
    s = "stale";
    combo.GetLBText(-1, s);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(combo.GetLBText(4, buf), CB_ERR);

    EXPECT_EQ(combo.FindString(-1, "item"), 0);
    EXPECT_EQ(combo.FindStringExact(-1, "Item 2"), 1);
    // Selecting an item also copies its text to the edit field, which GetWindowText reads below.
    EXPECT_EQ(combo.SelectString(-1, "Al"), 3);
    EXPECT_EQ(combo.GetCurSel(), 3);
    combo.GetWindowText(s);
    EXPECT_STREQ(s, "Alpha");
    EXPECT_EQ(combo.SetCurSel(0), 0);
    EXPECT_EQ(combo.SetCurSel(9), CB_ERR);

    EXPECT_NE(combo.SetItemData(1, 77), CB_ERR);
    EXPECT_EQ(combo.GetItemData(1), 77u);
    // Removing "Alpha" leaves three items, and that count is the return value.
    EXPECT_EQ(combo.DeleteString(3), 3);

    combo.SetWindowText("abcdef");
    EXPECT_TRUE(combo.SetEditSel(1, 3));
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(1, 3)));
    EXPECT_TRUE(combo.SetEditSel(2, -1)); // to the end
    // The -1 has been resolved to the text length, 6 for "abcdef".
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(2, 6)));
    EXPECT_TRUE(combo.LimitText(4));

    // Index -1 means the selection field and 0 the rows of the list; the two heights are kept
    // apart.
    EXPECT_NE(combo.SetItemHeight(-1, 18), CB_ERR);
    EXPECT_EQ(combo.GetItemHeight(-1), 18);
    EXPECT_NE(combo.SetItemHeight(0, 14), CB_ERR);
    EXPECT_EQ(combo.GetItemHeight(0), 14);

    EXPECT_FALSE(combo.GetDroppedState());
    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    RECT r;
    combo.GetDroppedControlRect(&r);
    EXPECT_GT(r.bottom - r.top, 0);
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

} // namespace
