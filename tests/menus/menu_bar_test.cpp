// The menu bar: layout in the non-client area, wrapping, painting and hot tracking.
#include "menu_fixture.h"

#include "platform/win/gdi/syscolors.h"

namespace {

class MenuBarTest : public MenuTest {};

TEST_F(MenuBarTest, ItemsSitInOneRowBelowTheCaptionInMenuOrder) {
    HWND f = frame(docMenu());
    RECT wr;
    GetWindowRect(f, &wr);
    // barItem gives screen coordinates, so the expected top is built from the window rectangle,
    // which is also in screen coordinates: frame border first, then caption.
    const int top = wr.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    RECT previous{};
    for (int i = 0; i < GetMenuItemCount(GetMenu(f)); ++i) {
        const RECT r = barItem(f, i);
        EXPECT_EQ(r.top, top) << i;
        EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMENU)) << i;
        // The first item has no left neighbour, so contiguity is checked from index 1 on.
        if (i) {
            EXPECT_EQ(r.left, previous.right) << "items follow each other: " << i;
        }
        previous = r;
    }
    // The client area starts right below the one row.
    POINT origin{0, 0};
    ClientToScreen(f, &origin);
    EXPECT_EQ(origin.y, top + GetSystemMetrics(SM_CYMENU));
}

TEST_F(MenuBarTest, NarrowFrameWrapsTheBarOntoMoreRows) {
    // The rectangle holds edges, so this frame is 160 - 40 = 120 pixels wide, too narrow for the
    // whole bar in one row.
    HWND f = frame(docMenu(), RECT{40, 30, 160, 330});
    const RECT first = barItem(f, 0);
    const RECT last = barItem(f, GetMenuItemCount(GetMenu(f)) - 1);
    EXPECT_GT(last.top, first.top);
    // Bottom of the last row minus top of the first spans every row, so two rows of height h give
    // 2h / h = 2.
    const int rows = (last.bottom - first.top) / GetSystemMetrics(SM_CYMENU);
    EXPECT_GE(rows, 2);
    POINT origin{0, 0};
    ClientToScreen(f, &origin);
    EXPECT_EQ(origin.y, last.bottom) << "the client area moves down under every row";
    // Widening the frame brings the bar back to one row.
    SetWindowPos(f, nullptr, 0, 0, 700, 300, SWP_NOMOVE | SWP_NOZORDER);
    // Both rectangles are fetched again, because those taken before the resize describe the
    // wrapped layout.
    EXPECT_EQ(barItem(f, GetMenuItemCount(GetMenu(f)) - 1).top, barItem(f, 0).top);
}

TEST_F(MenuBarTest, BarIsPaintedInTheMenuColourAndHitTestsAsMenu) {
    HWND f = frame(docMenu());
    pl::RunUntilIdle();
    const RECT file = barItem(f, 0);
    EXPECT_EQ(pixel(file.left + 1, file.top + 1), GetSysColor(COLOR_MENU));
    RECT wr;
    GetWindowRect(f, &wr);
    // Past the last item the bar is still there, empty.
    EXPECT_EQ(pixel(wr.right - 20, file.top + 3), GetSysColor(COLOR_MENU));
    // The hit test takes screen coordinates packed into lParam, which is what barItem already
    // returns.
    EXPECT_EQ(SendMessageA(f, WM_NCHITTEST, 0, MAKELPARAM(file.left + 3, file.top + 3)), HTMENU);
}

TEST_F(MenuBarTest, ItemUnderTheMouseIsRaisedUntilTheMouseLeaves) {
    HWND f = frame(docMenu());
    pl::RunUntilIdle();
    const RECT edit = barItem(f, 1);
    // The corner has the plain bar colour first, so the change seen below can only come from the
    // mouse move.
    EXPECT_EQ(pixel(edit.left, edit.top), GetSysColor(COLOR_MENU));
    // No menu loop waits here, so run() without steps injects the move itself and lets the frame
    // repaint.
    queueMouse(pl::InputEvent::Kind::MouseMove, centre(edit));
    run();
    EXPECT_EQ(pixel(edit.left, edit.top), GetSysColor(COLOR_3DHILIGHT)) << "raised: light top-left";
    // The right and bottom of a RECT are exclusive, so the last pixel of the item is one less in
    // both directions.
    EXPECT_EQ(pixel(edit.right - 1, edit.bottom - 1), GetSysColor(COLOR_3DSHADOW)) << "dark bottom-right";
    // This point is 60 pixels under the item, off the bar, which has to end the hot state.
    queueMouse(pl::InputEvent::Kind::MouseMove, POINT{edit.left + 10, edit.bottom + 60});
    run();
    EXPECT_EQ(pixel(edit.left, edit.top), GetSysColor(COLOR_MENU));
}

TEST_F(MenuBarTest, HiliteMenuItemDrawsABarItemHighlighted) {
    HWND f = frame(docMenu());
    pl::RunUntilIdle();
    const RECT view = barItem(f, 2);
    EXPECT_TRUE(HiliteMenuItem(f, GetMenu(f), 2, MF_BYPOSITION | MF_HILITE));
    // Nothing is pumped between the call and this read, so HiliteMenuItem must have painted the
    // item before it returned.
    EXPECT_EQ(pixel(view.left + 1, view.top + 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_TRUE(GetMenuState(GetMenu(f), 2, MF_BYPOSITION) & MF_HILITE);
    EXPECT_TRUE(HiliteMenuItem(f, GetMenu(f), 2, MF_BYPOSITION | MF_UNHILITE));
    EXPECT_EQ(pixel(view.left + 1, view.top + 1), GetSysColor(COLOR_MENU));
    // A position past the last item has to be refused with FALSE.
    EXPECT_FALSE(HiliteMenuItem(f, GetMenu(f), 99, MF_BYPOSITION | MF_HILITE));
}

TEST_F(MenuBarTest, MenuItemFromPointFindsBarItems) {
    HWND f = frame(docMenu());
    // This is the round trip of barItem: the centre of the rectangle reported for index i must map
    // back to i.
    for (int i = 0; i < GetMenuItemCount(GetMenu(f)); ++i)
        EXPECT_EQ(MenuItemFromPoint(f, GetMenu(f), centre(barItem(f, i))), i);
    RECT wr;
    GetWindowRect(f, &wr);
    // The point lies inside the window but far below the bar, and a point on no item gives -1.
    EXPECT_EQ(MenuItemFromPoint(f, GetMenu(f), POINT{wr.right - 10, wr.bottom - 10}), -1);
}

TEST_F(MenuBarTest, ChangedMenuIsLaidOutAgainByDrawMenuBar) {
    HWND f = frame(docMenu());
    const RECT before = barItem(f, 1);
    // With MF_POPUP the id argument carries the submenu handle. Passing the current one back keeps
    // the pop-up attached, so only the label changes.
    ModifyMenuA(GetMenu(f), 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(GetSubMenu(GetMenu(f), 0)),
                "&File with a much longer name");
    DrawMenuBar(f);
    // Item 1 starts where item 0 ends, so a wider first label must push it to the right.
    EXPECT_GT(barItem(f, 1).left, before.left);
}

} // namespace
