// Where the toolbar puts its buttons: rows, separators, drop-down buttons, vertical bars.
#include "comctl_fixture.h"

namespace {

// The four edges are checked without aborting, so one failure still shows how the others came out.
// Right and bottom are exclusive: 0, 2, 23, 24 is a button of 23 x 22 that starts 2 pixels below
// the top of the bar.
void ExpectRect(const RECT& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

class ToolbarLayoutTest : public ComctlTest {
protected:
    // A bar docked left or right: one button per row, each with TBSTATE_WRAP, separators as gaps.
    void expectVerticalLayout(HWND tb, int gap);
};

// Each item starts where the one before it ends, so the widths add up to the last edge: 23 + 23 +
// 8 + 6 + 37 + 23 = 120. A wrong width shows up in its own case and shifts the cases after it.
TEST_F(ToolbarLayoutTest, ButtonsSeparatorsAndDropDownSideBySide) {
    HWND parent = parentWindow();
    HWND tb = toolbar(parent, TBSTYLE_FLAT,
                      {button(1, 0), button(2, 1), separator(), separator(6),
                       button(3, 2, TBSTYLE_DROPDOWN), button(4, 3)},
                      SIZE{300, 26}, TBSTYLE_EX_DRAWDDARROWS);
    struct Case {
        int index, left, right;
    } cases[] = {
        {0, 0, 23},  // default 23 x 22 for 16 x 16 images
        {1, 23, 46}, // adjacent
        {2, 46, 54}, // separator of width 0: 8 pixels
        {3, 54, 60}, // separator width from iBitmap
        {4, 60, 97}, // drop-down: the button and its arrow section of 14
        {5, 97, 120},
    };
    for (const Case& c : cases) {
        // ExpectRect reports its own lines, so only this trace tells which item failed.
        SCOPED_TRACE(c.index);
        ExpectRect(itemRect(tb, c.index), c.left, 2, c.right, 24);
    }
}

// The arrow section depends on the extended style and not on TBSTYLE_DROPDOWN alone: the same
// button goes from 23 to 23 + 14 = 37 pixels when the style arrives later. The second button must
// follow to 37, which shows that the style change lays out the whole bar again.
TEST_F(ToolbarLayoutTest, DropDownIsNoWiderWithoutTheArrowStyle) {
    HWND tb = toolbar(parentWindow(), 0, {button(1, 0, TBSTYLE_DROPDOWN), button(2, 1)});
    ExpectRect(itemRect(tb, 0), 0, 2, 23, 24);
    SendMessageA(tb, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    ExpectRect(itemRect(tb, 0), 0, 2, 37, 24);
    ExpectRect(itemRect(tb, 1), 37, 2, 60, 24);
}

// The steps build on each other, so their order matters: the indent of 5 set first is part of each
// later rectangle. The default size is the image plus 7 across and 6 down, 16 + 7 = 23 and 16 + 6
// = 22.
TEST_F(ToolbarLayoutTest, IndentBitmapAndButtonSizes) {
    HWND tb = toolbar(parentWindow(), 0, {button(1, 0), button(2, 1)});
    EXPECT_EQ(SendMessageA(tb, TB_GETBUTTONSIZE, 0, 0), MAKELONG(23, 22));
    SendMessageA(tb, TB_SETINDENT, 5, 0);
    ExpectRect(itemRect(tb, 0), 5, 2, 28, 24);

    // The same margins around a larger image give 24 + 7 = 31 and 20 + 6 = 26. The second button
    // then starts at 5 + 31 = 36 and ends at 67.
    EXPECT_TRUE(SendMessageA(tb, TB_SETBITMAPSIZE, 0, MAKELONG(24, 20)));
    EXPECT_EQ(SendMessageA(tb, TB_GETBUTTONSIZE, 0, 0), MAKELONG(31, 26));
    ExpectRect(itemRect(tb, 1), 36, 2, 67, 28);

    // The second button now starts at 5 + 40 = 45, and its bottom is 2 + 30 = 32.
    EXPECT_TRUE(SendMessageA(tb, TB_SETBUTTONSIZE, 0, MAKELONG(40, 30)));
    ExpectRect(itemRect(tb, 1), 45, 2, 85, 32);
    // An explicit button size is no longer derived from the bitmap.
    SendMessageA(tb, TB_SETBITMAPSIZE, 0, MAKELONG(16, 16));
    EXPECT_EQ(SendMessageA(tb, TB_GETBUTTONSIZE, 0, 0), MAKELONG(40, 30));
    // A width of 0 is refused, not taken as a request for the default.
    EXPECT_FALSE(SendMessageA(tb, TB_SETBUTTONSIZE, 0, MAKELONG(0, 30)));
}

TEST_F(ToolbarLayoutTest, HiddenButtonHasNoRectangleAndLeavesNoGap) {
    HWND tb = toolbar(parentWindow(), 0, {button(1, 0), button(2, 1), button(3, 2)});
    // TB_HIDEBUTTON takes the command, TB_GETITEMRECT the index: command 2 is the button at index
    // 1. While it is hidden, index 2 moves up to 23, and showing it again puts index 2 back at 2 *
    // 23 = 46. Indexes don't change when a button is hidden.
    EXPECT_TRUE(SendMessageA(tb, TB_HIDEBUTTON, 2, TRUE));
    RECT r{};
    EXPECT_FALSE(SendMessageA(tb, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)));
    ExpectRect(itemRect(tb, 2), 23, 2, 46, 24);
    SendMessageA(tb, TB_HIDEBUTTON, 2, FALSE);
    ExpectRect(itemRect(tb, 2), 46, 2, 69, 24);
    // Three buttons end at index 2, so index 3 fails like a hidden button does.
    EXPECT_FALSE(SendMessageA(tb, TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r)));
}

// The lookup goes by command, so the separator in between doesn't count as a position but still
// takes its room: 23 + 8 = 31. An unknown command returns FALSE.
TEST_F(ToolbarLayoutTest, GetRectFindsTheButtonByCommand) {
    HWND tb = toolbar(parentWindow(), 0, {button(10, 0), separator(), button(20, 1)});
    RECT r{};
    EXPECT_TRUE(SendMessageA(tb, TB_GETRECT, 20, reinterpret_cast<LPARAM>(&r)));
    ExpectRect(r, 31, 2, 54, 24);
    EXPECT_FALSE(SendMessageA(tb, TB_GETRECT, 99, reinterpret_cast<LPARAM>(&r)));
}

// Expects the items button, button, separator, button in that order. The separator's rectangle
// spans the button width and is gap pixels high, and the last button starts below it: with a gap
// of 8 at 54, with 5 at 51.
void ToolbarLayoutTest::expectVerticalLayout(HWND tb, int gap) {
    ExpectRect(itemRect(tb, 0), 0, 2, 23, 24);
    ExpectRect(itemRect(tb, 1), 0, 24, 23, 46);
    ExpectRect(itemRect(tb, 2), 0, 46, 23, 46 + gap);
    ExpectRect(itemRect(tb, 3), 0, 46 + gap, 23, 68 + gap);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SendMessageA(tb, TB_GETSTATE, static_cast<WPARAM>(i == 2 ? 0 : i + 1), 0) &
                    TBSTATE_WRAP)
            << i;
    // Four items give three rows, because the separator is a gap and doesn't count as a row.
    EXPECT_EQ(SendMessageA(tb, TB_GETROWS, 0, 0), 3);
}

TEST_F(ToolbarLayoutTest, VerticalBarHasOneButtonPerRow) {
    HWND tb = toolbar(parentWindow(), CCS_VERT | TBSTYLE_FLAT,
                      {button(1, 0), button(2, 1), separator(), button(3, 2)}, SIZE{27, 200});
    // On a flat bar the gap is the full default separator width.
    expectVerticalLayout(tb, 8);
}

TEST_F(ToolbarLayoutTest, NarrowWrapableBarIsLaidOutVertically) {
    // Without the flat style a separator leaves two thirds of its width between the rows.
    HWND tb = toolbar(parentWindow(), TBSTYLE_WRAPABLE,
                      {button(1, 0), button(2, 1), separator(), button(3, 2)}, SIZE{30, 200});
    // Two buttons need 46 pixels and the bar has 30, so each row holds one. The gap is 8 * 2 / 3,
    // rounded down to 5.
    expectVerticalLayout(tb, 5);
}

// Two buttons take 46 of the 50 pixels and a third would end at 69, so five buttons fall into rows
// of 2, 2 and 1.
TEST_F(ToolbarLayoutTest, WrapableBarWrapsWhereTheWidthEnds) {
    HWND tb = toolbar(parentWindow(), TBSTYLE_WRAPABLE,
                      {button(1, 0), button(2, 1), button(3, 2), button(4, 3), button(5, 4)},
                      SIZE{50, 100});
    ExpectRect(itemRect(tb, 0), 0, 2, 23, 24);
    ExpectRect(itemRect(tb, 1), 23, 2, 46, 24);
    ExpectRect(itemRect(tb, 2), 0, 24, 23, 46);
    ExpectRect(itemRect(tb, 4), 0, 46, 23, 68);
    EXPECT_EQ(SendMessageA(tb, TB_GETROWS, 0, 0), 3);
    // Wider again: one row, the wraps gone.
    SetWindowPos(tb, nullptr, 0, 0, 300, 26, SWP_NOMOVE | SWP_NOZORDER);
    // All five are in one row again, the last starting at 4 * 23 = 92.
    ExpectRect(itemRect(tb, 4), 92, 2, 115, 24);
    // Command 2 ended the first row of the narrow bar. Comparing the whole state, not just one
    // bit, proves that the wrap set by the layout was taken back.
    EXPECT_EQ(SendMessageA(tb, TB_GETSTATE, 2, 0), TBSTATE_ENABLED);
}

// This bar has no TBSTYLE_WRAPABLE, so the row break can only come from the state passed with the
// first button. In the second row the separator follows button 2 and pushes button 3 to 23 + 8 =
// 31.
TEST_F(ToolbarLayoutTest, WrapStatesFromTheCallerAreKept) {
    HWND tb = toolbar(parentWindow(), 0,
                      {button(1, 0, TBSTYLE_BUTTON, TBSTATE_ENABLED | TBSTATE_WRAP), button(2, 1),
                       separator(), button(3, 2)});
    ExpectRect(itemRect(tb, 1), 0, 24, 23, 46);
    ExpectRect(itemRect(tb, 3), 31, 24, 54, 46);
    EXPECT_EQ(SendMessageA(tb, TB_GETROWS, 0, 0), 2);
}

TEST_F(ToolbarLayoutTest, SetRowsSpreadsTheButtons) {
    HWND tb = toolbar(parentWindow(), 0, {button(1, 0), button(2, 1), button(3, 2), button(4, 3)});
    RECT bounds{};
    // The low word is the number of rows, and the high word allows more rows if the buttons don't
    // divide evenly. Four buttons in two rows make the returned bounds 2 * 23 = 46 wide, with the
    // bottom at 2 + 2 * 22 = 46.
    SendMessageA(tb, TB_SETROWS, MAKEWPARAM(2, TRUE), reinterpret_cast<LPARAM>(&bounds));
    EXPECT_EQ(SendMessageA(tb, TB_GETROWS, 0, 0), 2);
    ExpectRect(bounds, 0, 2, 46, 46);
    ExpectRect(itemRect(tb, 2), 0, 24, 23, 46);
}

// The bar is created at 10, 50 with a width of 100, so values of 0, 0 and 400 can only come from
// TB_AUTOSIZE.
TEST_F(ToolbarLayoutTest, AutoSizeTakesTheParentsTopAndWidth) {
    HWND parent = parentWindow(RECT{0, 0, 400, 300});
    HWND tb = CreateWindowExA(0, TOOLBARCLASSNAME, nullptr, WS_CHILD | WS_VISIBLE | CCS_NODIVIDER,
                              10, 50, 100, 10, parent, nullptr, nullptr, nullptr);
    TBBUTTON b = button(1, 0);
    SendMessageA(tb, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&b));
    SendMessageA(tb, TB_AUTOSIZE, 0, 0);
    RECT r{};
    GetWindowRect(tb, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 400);
    GetClientRect(tb, &r);
    EXPECT_EQ(r.bottom, 22 + 4); // the button height and 2 pixels above and below
}

// Without CCS_NODIVIDER the divider lies in the non-client area: the window is 28 high and the
// client area keeps 22 + 4 = 26. The height doesn't depend on buttons, as none are added.
TEST_F(ToolbarLayoutTest, DividerTakesTwoPixelsAboveTheClientArea) {
    HWND parent = parentWindow(RECT{0, 0, 400, 300});
    HWND tb = CreateWindowExA(0, TOOLBARCLASSNAME, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 100, 10,
                              parent, nullptr, nullptr, nullptr);
    SendMessageA(tb, TB_AUTOSIZE, 0, 0);
    RECT window{}, client{};
    GetWindowRect(tb, &window);
    GetClientRect(tb, &client);
    EXPECT_EQ(window.bottom - window.top, 28);
    EXPECT_EQ(client.bottom, 26);
}

// CCS_NORESIZE keeps the whole rectangle. CCS_NOPARENTALIGN keeps the position and width but still
// sets the height, 50 + 26 = 76. CCS_BOTTOM takes the parent's width and puts the same 26 pixels
// at its lower edge.
TEST_F(ToolbarLayoutTest, NoResizeAndNoParentAlignLeaveThePlaceToTheCreator) {
    HWND parent = parentWindow(RECT{0, 0, 400, 300});
    struct Case {
        DWORD style;
        RECT expected; // in the parent's client coordinates
    } cases[] = {
        {CCS_NORESIZE, RECT{10, 50, 110, 60}},
        {CCS_NOPARENTALIGN, RECT{10, 50, 110, 76}},
        {CCS_BOTTOM, RECT{0, 300 - 26, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND tb = CreateWindowExA(0, TOOLBARCLASSNAME, nullptr,
                                  WS_CHILD | WS_VISIBLE | CCS_NODIVIDER | c.style, 10, 50, 100, 10,
                                  parent, nullptr, nullptr, nullptr);
        SendMessageA(tb, TB_AUTOSIZE, 0, 0);
        RECT r{};
        GetWindowRect(tb, &r);
        // A count of 2 converts both corners of the RECT in one call.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        ExpectRect(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
        // Each bar goes before the next is made, so no two share the parent.
        DestroyWindow(tb);
    }
}

} // namespace
