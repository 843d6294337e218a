// The tree and the list in their panel sizes, in the controls' own look, written as pictures for
// a person to look at; the pixels the painters promise are checked on the way.
#include "treelist_fixture.h"

namespace {

class PanelScreenshotTest : public TreeListTest {};

RECT OnScreen(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

TEST_F(PanelScreenshotTest, TreeOfTheUndoPanel) {
    HWND parent = parentWindow(RECT{0, 0, 200, 200});
    HWND tree = panelTree(parent, 10, 10);
    int h = rowHeight(tree);
    // Root is selected and the tree has no focus: button face behind its label.
    RECT root = labelRect(tree, item("Root"));
    EXPECT_EQ(clientPixel(tree, root.left + 1, root.top + 1), GetSysColor(COLOR_BTNFACE));
    // Root's button: a 9 x 9 box centred in the first column, with a minus (it is expanded).
    int cx = 9, cy = h / 2;
    EXPECT_EQ(clientPixel(tree, cx - 4, cy - 4), GetSysColor(COLOR_GRAYTEXT)) << "the box's corner";
    EXPECT_EQ(clientPixel(tree, cx + 4, cy + 4), GetSysColor(COLOR_GRAYTEXT))
        << "the opposite corner";
    EXPECT_EQ(clientPixel(tree, cx + 5, cy - 4), GetSysColor(COLOR_WINDOW))
        << "just outside the box";
    EXPECT_EQ(clientPixel(tree, cx, cy), GetSysColor(COLOR_WINDOWTEXT)) << "the minus";
    EXPECT_EQ(clientPixel(tree, cx, cy - 2), GetSysColor(COLOR_WINDOW)) << "no plus arm";
    // The line down from Item 1 to Item 4 in the second column: every other pixel.
    int dots = 0;
    for (int y = 2 * h; y < 3 * h; ++y)
        dots += clientPixel(tree, 19 + 9, y) == GetSysColor(COLOR_GRAYTEXT);
    EXPECT_EQ(dots, h / 2);
    // Collapsing Item 9 turns its minus into a plus.
    SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item("Item 9")));
    idle();
    int nine = 9 * h + h / 2;
    EXPECT_EQ(clientPixel(tree, 2 * 19 + 9, nine - 2), GetSysColor(COLOR_WINDOWTEXT))
        << "the plus arm";
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item("Item 9")));
    SetFocus(tree);
    idle();
    EXPECT_EQ(clientPixel(tree, root.left + 1, root.top + 1), GetSysColor(COLOR_HIGHLIGHT));
    savePng("treelist_tree_panel.png", OnScreen(tree));
}

TEST_F(PanelScreenshotTest, ListOfTheDatePanel) {
    HWND parent = parentWindow(RECT{0, 0, 240, 170});
    HWND list = panelList(parent, 10, 10);
    // The mouse rests on "15": it is selected by hovering.
    RECT cell{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, 21, reinterpret_cast<LPARAM>(&cell));
    moveTo(list, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    backend.advanceClock(500);
    idle();
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 21);
    RECT label{LVIR_LABEL, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, 21, reinterpret_cast<LPARAM>(&label));
    EXPECT_EQ(clientPixel(list, label.left + 1, label.top + 1), GetSysColor(COLOR_BTNFACE));
    savePng("treelist_list_panel.png", OnScreen(list));
}

} // namespace
