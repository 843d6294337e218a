// CTreeCtrl and CListCtrl: each member reaches its control and gives the control's answer back.
#include "platform/fw/crect.h"
#include "platform/fw/listctrl.h"
#include "platform/fw/treectrl.h"
#include "treelist_fixture.h"

namespace {

class WrappersTest : public TreeListTest {
protected:
    void SetUp() override {
        TreeListTest::SetUp();
        // FromHandle gives a temporary wrapper owned by the framework's map, so the test must not
        // delete it.
        parent = CWnd::FromHandle(parentWindow());
    }
    void TearDown() override {
        // Temporary wrappers go before the base class tears down, and the parent pointer is not
        // valid after this.
        CWnd::DeleteTempMap();
        TreeListTest::TearDown();
    }
    CWnd* parent = nullptr;
};

TEST_F(WrappersTest, TreeControl) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                            RECT{0, 0, 144, 159}, parent, 1));
    // WS_CHILD was not in the style passed to Create, so the wrapper must have added it.
    EXPECT_TRUE(GetWindowLongA(tree.m_hWnd, GWL_STYLE) & WS_CHILD);
    // Only the members named in the mask count, so the zeros for images, state and data are
    // ignored.
    HTREEITEM root = tree.InsertItem(TVIF_TEXT, "Root", 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    HTREEITEM b = tree.InsertItem("b", root);
    // Inserted after b, but TVI_FIRST puts it ahead of b.
    HTREEITEM a = tree.InsertItem("a", root, TVI_FIRST);
    TVINSERTSTRUCT is{};
    is.hParent = root;
    // TVI_SORT places the item by its text among its siblings, so "ab" lands between "a" and "b".
    is.hInsertAfter = TVI_SORT;
    is.item.mask = TVIF_TEXT | TVIF_PARAM;
    is.item.pszText = const_cast<char*>("ab");
    is.item.lParam = 42;
    HTREEITEM ab = tree.InsertItem(&is);
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_EQ(tree.GetChildItem(root), a);
    EXPECT_EQ(tree.GetNextSiblingItem(a), ab) << "sorted between a and b";
    EXPECT_EQ(tree.GetNextSiblingItem(ab), b);
    EXPECT_EQ(tree.GetParentItem(b), root);
    EXPECT_EQ(tree.GetItemData(ab), 42u);
    EXPECT_TRUE(tree.ItemHasChildren(root));
    EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
    EXPECT_TRUE(tree.SelectItem(b));
    EXPECT_EQ(tree.GetSelectedItem(), b);
    EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_CARET), b);
    EXPECT_EQ(tree.GetItemText(b), "b");
    EXPECT_TRUE(tree.SetItemText(b, "bee"));
    EXPECT_EQ(tree.GetItemText(b), "bee");
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(b, &label, TRUE));
    // An item at level 1 has its label after two indents of 19 pixels.
    EXPECT_EQ(label.left, 38);
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(CPoint(label.left + 2, label.top + 2), &flags), b);
    EXPECT_EQ(flags, UINT(TVHT_ONITEMLABEL));
    // x 5 is in the first column, which belongs to the root's button, so on b's row it is
    // indentation.
    EXPECT_EQ(tree.HitTest(CPoint(5, label.top + 2), &flags), b);
    EXPECT_EQ(flags, UINT(TVHT_ONITEMINDENT));
    EXPECT_TRUE(tree.EnsureVisible(ab));
    // b is the selected item and the last sibling, so the selection falls back to ab, the one
    // before it.
    EXPECT_TRUE(tree.DeleteItem(b));
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetSelectedItem(), ab) << "the selection moves to a neighbour";
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    // The handle no longer names an item here, and the wrapper must turn the failed request into
    // an empty string.
    EXPECT_EQ(tree.GetItemText(root), "") << "a stale item gives an empty text";
}

TEST_F(WrappersTest, ListControl) {
    CListCtrl list;
    ASSERT_TRUE(
        list.Create(WS_VISIBLE | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE,
                    RECT{0, 0, 195, 125}, parent, 2));
    // The call returns the spacing it replaces, here the control's initial 75 x 75.
    CSize old = list.SetIconSpacing(27, 20);
    EXPECT_EQ(old.cx, 75);
    EXPECT_EQ(old.cy, 75);
    list.SetExtendedStyle(LVS_EX_GRIDLINES);
    // The new style replaces the old one instead of being added to it, and the old value is
    // returned. The grid lines are therefore gone in the next check.
    EXPECT_EQ(list.SetExtendedStyle(LVS_EX_TRACKSELECT), DWORD(LVS_EX_GRIDLINES));
    EXPECT_EQ(list.GetExtendedStyle(), DWORD(LVS_EX_TRACKSELECT));
    EXPECT_EQ(list.InsertItem(0, "Mon"), 0);
    EXPECT_EQ(list.InsertItem(1, "Tue"), 1);
    LVITEM it{};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = 2;
    it.pszText = const_cast<char*>("Wed");
    it.lParam = 7;
    EXPECT_EQ(list.InsertItem(&it), 2);
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemData(2), 7u);
    EXPECT_EQ(list.GetItemText(1, 0), "Tue");
    // Room for two characters and the terminating null: "Wed" is cut to "We", and the result
    // counts the two copied.
    char buf[3];
    EXPECT_EQ(list.GetItemText(2, 0, buf, sizeof buf), 2);
    EXPECT_STREQ(buf, "We");
    EXPECT_TRUE(list.SetItemText(1, 0, "Tuesday"));
    EXPECT_EQ(list.GetItemText(1, 0), "Tuesday");
    EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), UINT(LVIS_SELECTED));
    // -1 starts the search before the first item, so item 0 is included.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    CRect cell;
    ASSERT_TRUE(list.GetItemRect(2, &cell, LVIR_BOUNDS));
    // Item 2 is in the third column: 2 * 27 = 54.
    EXPECT_EQ(cell.left, 54);
    EXPECT_EQ(cell.Width(), 27);
    UINT flags = 0;
    EXPECT_EQ(list.HitTest(cell.CenterPoint(), &flags), 2);
    EXPECT_EQ(flags, UINT(LVHT_ONITEMLABEL));
    LVHITTESTINFO info{};
    // Three cells end at x 81, so this point near the lower right corner is on no item.
    info.pt = CPoint(190, 120);
    EXPECT_EQ(list.HitTest(&info), -1);
    EXPECT_EQ(info.flags, UINT(LVHT_NOWHERE));
    EXPECT_TRUE(list.Scroll(CSize(20, 0)));
    EXPECT_TRUE(list.EnsureVisible(2, FALSE));
    POINT pos{};
    EXPECT_TRUE(list.GetItemPosition(1, &pos));
    EXPECT_EQ(pos.x, 27);
    // Later items move down by one index, so "Tuesday" goes from 1 to 0.
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(0, 0), "Tuesday");
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

} // namespace
