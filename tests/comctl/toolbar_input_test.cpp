// The toolbar under the mouse: hot tracking and its repaints, clicks, check buttons and the
// drop-down notification with each of its answers.
#include "comctl_fixture.h"

namespace {

// Moves and clicks the mouse over a flat toolbar and compares its hot item, pressed state and
// capture with the commands and notifications its parent records. SetUp gives six items of
// different kinds, and centre() turns an index into a point to aim at. A usual click runs from
// press(), which takes the capture, to release(), which sends the command if the mouse is still
// inside. Drop-down buttons first ask the parent, whose reply the test chooses through
// DropDownAnswer(). Some tests send WM_MOUSEMOVE directly, to look at the update region before it
// is painted.
class ToolbarInputTest : public ComctlTest {
protected:
    void SetUp() override {
        ComctlTest::SetUp();
        parent = parentWindow();
        // By index: 0 and 1 are plain buttons, 2 is the separator, 3 is disabled because its state
        // is 0, 4 is the drop-down button 103 and 5 the check button 104.
        tb =
            toolbar(parent, TBSTYLE_FLAT,
                    {button(100, 0), button(101, 1), separator(), button(102, 2, TBSTYLE_BUTTON, 0),
                     button(103, 3, TBSTYLE_DROPDOWN), button(104, 4, TBSTYLE_CHECK)},
                    SIZE{300, 26}, TBSTYLE_EX_DRAWDDARROWS);
    }
    // The rectangle is asked for at each call, so the point stays right if the layout changes.
    POINT centre(int index) {
        RECT r = itemRect(tb, index);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    int hot() { return static_cast<int>(SendMessageA(tb, TB_GETHOTITEM, 0, 0)); }
    // Keeps the full wParam, with the notification code in its high word, so callers compare
    // against MAKEWPARAM.
    std::vector<WPARAM> commandIds() {
        std::vector<WPARAM> ids;
        for (const Commanded& c : commands())
            ids.push_back(c.wParam);
        return ids;
    }
    HWND parent = nullptr;
    HWND tb = nullptr;
};

TEST_F(ToolbarInputTest, HotItemFollowsTheMouseOverEnabledButtons) {
    EXPECT_EQ(hot(), -1);
    struct Case {
        int over, hot;
    } cases[] = {{0, 0}, {1, 1}, {2, -1} /* separator */, {3, -1} /* disabled */, {4, 4}, {5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        moveTo(tb, centre(c.over));
        EXPECT_EQ(hot(), c.hot);
    }
    moveTo(parent, POINT{200, 200}); // off the bar: the leave notification clears it
    EXPECT_EQ(hot(), -1);
}

TEST_F(ToolbarInputTest, PlainBarHasNoHotItem) {
    // Without the flat style the mouse makes nothing hot, yet TB_SETHOTITEM still works and
    // answers the old item, -1.
    SendMessageA(tb, TB_SETSTYLE, 0, GetWindowLongA(tb, GWL_STYLE) & ~TBSTYLE_FLAT);
    moveTo(tb, centre(0));
    EXPECT_EQ(hot(), -1);
    EXPECT_EQ(SendMessageA(tb, TB_SETHOTITEM, 1, 0), -1);
    EXPECT_EQ(hot(), 1);
}

TEST_F(ToolbarInputTest, HotChangeInvalidatesOnlyTheTwoButtons) {
    moveTo(tb, centre(0));
    ASSERT_EQ(hot(), 0);
    RECT none{};
    EXPECT_FALSE(GetUpdateRect(tb, &none, FALSE)); // painted: nothing pending
    // Sent straight to the bar with no idle() after it, so the repaint it asks for is still
    // pending when the region is read.
    SendMessageA(tb, WM_MOUSEMOVE, 0, MAKELPARAM(centre(1).x, centre(1).y));
    ASSERT_EQ(hot(), 1);

    HRGN update = CreateRectRgn(0, 0, 0, 0);
    // Buttons 0 and 1 touch, so their two rectangles join into one simple region that spans
    // exactly both.
    EXPECT_EQ(GetUpdateRgn(tb, update, FALSE), SIMPLEREGION);
    RECT box{};
    GetRgnBox(update, &box);
    RECT a = itemRect(tb, 0), b = itemRect(tb, 1);
    EXPECT_EQ(box.left, a.left);
    EXPECT_EQ(box.top, a.top);
    EXPECT_EQ(box.right, b.right);
    EXPECT_EQ(box.bottom, b.bottom);
    DeleteObject(update);

    idle();
    // One pixel further is still inside button 1, so the hot item stays the same.
    SendMessageA(tb, WM_MOUSEMOVE, 0, MAKELPARAM(centre(1).x + 1, centre(1).y));
    EXPECT_FALSE(GetUpdateRect(tb, &none, FALSE)) << "no change, no repaint";
    // Hot from button 1 to button 4: the buttons between keep what they show. A mark drawn on
    // button 3 survives the repaint, one on button 4 does not.
    const COLORREF mark = RGB(255, 0, 255);
    HDC dc = GetDC(tb);
    SetPixel(dc, centre(3).x, itemRect(tb, 3).top + 1, mark);
    SetPixel(dc, centre(4).x, itemRect(tb, 4).top + 1, mark);
    ReleaseDC(tb, dc);
    SendMessageA(tb, TB_SETHOTITEM, 4, 0);
    EXPECT_TRUE(GetUpdateRect(tb, &box, FALSE));
    RECT c = itemRect(tb, 4);
    // The update rectangle is a bounding box: it runs from button 1 to button 4 and so covers the
    // items between, even if they are not to be repainted. The marks settle that question.
    EXPECT_EQ(box.left, b.left);
    EXPECT_EQ(box.right, c.right);
    idle();
    EXPECT_EQ(clientPixel(tb, centre(3).x, itemRect(tb, 3).top + 1), mark);
    EXPECT_NE(clientPixel(tb, centre(4).x, itemRect(tb, 4).top + 1), mark);
}

TEST_F(ToolbarInputTest, ClickSendsTheCommandOnReleaseInside) {
    press(tb, centre(1));
    EXPECT_TRUE(commands().empty()) << "nothing on the press";
    EXPECT_TRUE(SendMessageA(tb, TB_ISBUTTONPRESSED, 101, 0));
    // The capture lets the bar see the release even when it happens outside its window.
    EXPECT_EQ(GetCapture(), tb);
    release(tb, centre(1));
    ASSERT_EQ(commands().size(), 1u);
    // The high word is the notification code and lParam the bar's handle, as for a click on an
    // ordinary button control.
    EXPECT_EQ(commands()[0].wParam, MAKEWPARAM(101, BN_CLICKED));
    EXPECT_EQ(commands()[0].lParam, reinterpret_cast<LPARAM>(tb));
    EXPECT_FALSE(SendMessageA(tb, TB_ISBUTTONPRESSED, 101, 0));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ToolbarInputTest, ReleaseOutsideSendsNothing) {
    // The bar is 26 high, so y = 100 is below it. The -20 checks that a point left of the bar is
    // read as a negative coordinate.
    struct Case {
        const char* where;
        POINT at; // client point of the bar
    } cases[] = {{"another button", centre(0)},
                 {"below the bar", POINT{centre(1).x, 100}},
                 {"left of the bar", POINT{-20, centre(1).y}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        press(tb, centre(1));
        moveTo(tb, c.at);
        EXPECT_FALSE(SendMessageA(tb, TB_ISBUTTONPRESSED, 101, 0)) << "pressed only while inside";
        release(tb, c.at);
        EXPECT_TRUE(commands().empty());
    }
}

TEST_F(ToolbarInputTest, LeavingAndComingBackStillClicks) {
    press(tb, centre(1));
    moveTo(tb, POINT{centre(1).x, 80});
    EXPECT_FALSE(SendMessageA(tb, TB_ISBUTTONPRESSED, 101, 0));
    // The capture is still held, so coming back over the same button presses it again.
    moveTo(tb, centre(1));
    EXPECT_TRUE(SendMessageA(tb, TB_ISBUTTONPRESSED, 101, 0));
    release(tb, centre(1));
    EXPECT_EQ(commandIds(), std::vector<WPARAM>{MAKEWPARAM(101, BN_CLICKED)});
}

TEST_F(ToolbarInputTest, DisabledButtonsAndSeparatorsDoNothing) {
    // Index 2 is the separator and 3 the disabled button. Neither takes the capture.
    for (int index : {2, 3}) {
        press(tb, centre(index));
        EXPECT_EQ(GetCapture(), nullptr);
        release(tb, centre(index));
    }
    EXPECT_TRUE(commands().empty());
}

TEST_F(ToolbarInputTest, LostCaptureCancelsThePress) {
    press(tb, centre(0));
    // The bar learns of the loss by message and must forget the press, so that the later release
    // finds nothing to finish.
    ReleaseCapture();
    idle();
    EXPECT_FALSE(SendMessageA(tb, TB_ISBUTTONPRESSED, 100, 0));
    release(tb, centre(0));
    EXPECT_TRUE(commands().empty());
}

TEST_F(ToolbarInputTest, CheckButtonTogglesOnEachClick) {
    // The button starts unchecked, so three clicks give on, off, on. A command is sent whichever
    // way it turns.
    for (bool expected : {true, false, true}) {
        press(tb, centre(5));
        release(tb, centre(5));
        EXPECT_EQ(SendMessageA(tb, TB_ISBUTTONCHECKED, 104, 0) != 0, expected);
    }
    EXPECT_EQ(commands().size(), 3u);
}

TEST_F(ToolbarInputTest, CheckGroupKeepsOneChecked) {
    HWND group = toolbar(parent, TBSTYLE_FLAT,
                         {button(1, 0, TBSTYLE_CHECKGROUP), button(2, 1, TBSTYLE_CHECKGROUP),
                          button(3, 2, TBSTYLE_CHECKGROUP)});
    // toolbar() places new bars at (0, 0), on top of the first one; moving this one down lets the
    // mouse reach it without overlap.
    SetWindowPos(group, nullptr, 0, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The repeated 2 clicks a button that is already checked: in a group it stays checked, unlike
    // a plain check button.
    for (int pick : {0, 2, 2}) {
        RECT r = itemRect(group, pick);
        POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        press(group, c);
        release(group, c);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(SendMessageA(group, TB_ISBUTTONCHECKED, static_cast<WPARAM>(i + 1), 0) != 0,
                      i == pick)
                << pick << " " << i;
    }
}

TEST_F(ToolbarInputTest, ArrowPressSendsDropDownWithTheCommand) {
    RECT r = itemRect(tb, 4);
    // The arrow part is the last 13 columns. The right edge is exclusive, so right - 13 is its
    // first column and right - 14 still belongs to the main part.
    press(tb, POINT{r.right - 13, (r.top + r.bottom) / 2});
    auto drops = notificationsOf(TBN_DROPDOWN);
    ASSERT_EQ(drops.size(), 1u);
    // The notification names the button by its command 103, not by its index 4.
    EXPECT_EQ(drops[0].item, 103);
    EXPECT_EQ(drops[0].from, tb);
    EXPECT_EQ(drops[0].idFrom, 0xE800u);
    EXPECT_EQ(drops[0].rcButton.left, r.left);
    EXPECT_EQ(drops[0].rcButton.right, r.right);
    release(tb, POINT{r.right - 13, (r.top + r.bottom) / 2});
    EXPECT_TRUE(commands().empty()) << "TBDDRET_DEFAULT: nothing more";
}

TEST_F(ToolbarInputTest, MainPartOfADropDownButtonIsAnOrdinaryButton) {
    RECT r = itemRect(tb, 4);
    POINT mainPart{r.right - 14, (r.top + r.bottom) / 2}; // the divider column belongs to it
    press(tb, mainPart);
    EXPECT_TRUE(notificationsOf(TBN_DROPDOWN).empty());
    release(tb, mainPart);
    EXPECT_EQ(commandIds(), std::vector<WPARAM>{MAKEWPARAM(103, BN_CLICKED)});
}

TEST_F(ToolbarInputTest, EachDropDownAnswerIsHonoured) {
    struct Case {
        LRESULT answer;
        bool pressedLook;
        bool command;
    } cases[] = {{TBDDRET_DEFAULT, false, false},
                 {TBDDRET_NODEFAULT, false, false},
                 {TBDDRET_TREATPRESSED, true, true}};
    RECT r = itemRect(tb, 4);
    POINT arrow{r.right - 5, (r.top + r.bottom) / 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The records are emptied for each answer, so the counts below belong to one press alone.
        Commands().clear();
        Notifications().clear();
        DropDownAnswer() = c.answer;
        press(tb, arrow);
        EXPECT_EQ(notificationsOf(TBN_DROPDOWN).size(), 1u);
        EXPECT_EQ(SendMessageA(tb, TB_ISBUTTONPRESSED, 103, 0) != 0, c.pressedLook);
        EXPECT_EQ(GetCapture() == tb, c.pressedLook);
        release(tb, arrow);
        EXPECT_EQ(commandIds().size(), c.command ? 1u : 0u);
        if (c.command) {
            EXPECT_EQ(commandIds()[0], MAKEWPARAM(103, BN_CLICKED));
        }
        EXPECT_FALSE(SendMessageA(tb, TB_ISBUTTONPRESSED, 103, 0));
    }
}

TEST_F(ToolbarInputTest, TreatedAsPressedButReleasedOutsideSendsNothing) {
    DropDownAnswer() = TBDDRET_TREATPRESSED;
    RECT r = itemRect(tb, 4);
    press(tb, POINT{r.right - 5, 12});
    // At y = 90 the mouse is well below the bar, so the press that the answer allowed ends without
    // a command.
    release(tb, POINT{r.right - 5, 90});
    EXPECT_TRUE(commands().empty());
}

TEST_F(ToolbarInputTest, WithoutTheArrowStyleTheWholeButtonDropsDown) {
    SendMessageA(tb, TB_SETEXTENDEDSTYLE, 0, 0);
    // Two pixels from the left edge is far from any arrow, so a drop-down here shows that the
    // whole button reacts.
    press(tb, POINT{itemRect(tb, 4).left + 2, 12});
    auto drops = notificationsOf(TBN_DROPDOWN);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].item, 103);
    release(tb, POINT{itemRect(tb, 4).left + 2, 12});
    EXPECT_TRUE(commands().empty());
}

TEST_F(ToolbarInputTest, NotificationsGoToTheParentSetWithSetParent) {
    // The second window lies below the first, out of the way of the clicks on the bar.
    HWND other = parentWindow(RECT{0, 300, 100, 400});
    SendMessageA(tb, TB_SETPARENT, reinterpret_cast<WPARAM>(other), 0);
    press(tb, centre(0));
    release(tb, centre(0));
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0].to, other);
    EXPECT_EQ(GetParent(tb), parent) << "the window's parent is unchanged";
}

} // namespace
