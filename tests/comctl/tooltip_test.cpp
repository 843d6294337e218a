// Tooltips: the toolbar's own tip with texts from its parent, and a tooltip of its own over a
// subclassed window: the delay, the place on the screen, and every way the tip goes away.
#include "comctl_fixture.h"

namespace {

// The bar makes and fills the tooltip itself; the tests only move the mouse and the clock and
// watch the window. Two of the three buttons have a text, and 57601 is left without one on
// purpose.
class ToolbarTipTest : public ComctlTest {
protected:
    void SetUp() override {
        ComctlTest::SetUp();
        parent = parentWindow(RECT{0, 0, 400, 300});
        tb = toolbar(parent, TBSTYLE_FLAT | TBSTYLE_TOOLTIPS,
                     {button(57600, 0), separator(), button(32773, 1), button(57601, 2)});
        tip = reinterpret_cast<HWND>(SendMessageA(tb, TB_GETTOOLTIPS, 0, 0));
        TipTexts()[57600] = "New (Ctrl+N)";
        TipTexts()[32773] = "Date";
    }
    POINT centre(int index) {
        RECT r = itemRect(tb, index);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Time passes only on the backend's clock, so delays can be tested to the millisecond without
    // waiting. The idle call lets the timers that became due take effect.
    void wait(uint32_t ms) {
        backend.advanceClock(ms);
        idle();
    }
    // Gives the commands in the order their texts were requested, since the start of the test. An
    // empty result means the tip never got as far as asking.
    std::vector<UINT_PTR> asked() {
        std::vector<UINT_PTR> ids;
        for (const Notified& n : notificationsOf(TTN_GETDISPINFOA))
            ids.push_back(n.idFrom);
        return ids;
    }
    HWND parent = nullptr, tb = nullptr, tip = nullptr;
};

// The tooltip exists before the mouse has moved, hidden and with its tools already added. Four
// items give three tools.
TEST_F(ToolbarTipTest, BarMakesATooltipWithAToolPerButton) {
    ASSERT_TRUE(IsWindow(tip));
    char name[64] = {};
    GetClassNameA(tip, name, sizeof name);
    EXPECT_STREQ(name, TOOLTIPS_CLASS);
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 3) << "the separator is no tool";
    EXPECT_FALSE(GetWindowLongA(tip, GWL_STYLE) & WS_CHILD) << "a top-level popup";
    EXPECT_TRUE(GetWindowLongA(tip, GWL_STYLE) & WS_POPUP);
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolbarTipTest, TipAppearsAfterTheDelayWithTheParentsText) {
    moveTo(tb, centre(2));
    // One millisecond short of the delay nothing is visible and no text has been requested: the
    // parent is asked only when the tip is due, at 499 + 1 = 500.
    wait(499);
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_TRUE(asked().empty());
    wait(1);
    ASSERT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(asked(), std::vector<UINT_PTR>{32773});
    // The request comes from the tooltip and not from the bar, while idFrom holds the button's
    // command.
    EXPECT_EQ(notificationsOf(TTN_GETDISPINFOA)[0].from, tip);

    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    EXPECT_TRUE(SendMessageA(tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(ti.uId, 32773u);
    EXPECT_EQ(ti.hwnd, tb);

    // Below and right of the cursor, in the info colours.
    POINT cursor = screenPoint(tb, centre(2));
    RECT r{};
    GetWindowRect(tip, &r);
    EXPECT_GE(r.left, cursor.x);
    EXPECT_GT(r.top, cursor.y);
    EXPECT_GT(r.right - r.left, 10);
    // One pixel in from the corner is the background, and the corner itself belongs to the border.
    EXPECT_EQ(pixel(r.left + 1, r.top + 1), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(pixel(r.left, r.top), GetSysColor(COLOR_INFOTEXT));
}

TEST_F(ToolbarTipTest, SeparatorNeverShowsATip) {
    moveTo(tb, centre(1));
    // Both waits are longer than the initial delay of 500. Since no text is requested either, the
    // separator is skipped before the tip comes due.
    wait(600);
    wait(600);
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_TRUE(asked().empty());
}

// Unlike over a separator, the parent is asked here. The tip stays hidden because no text comes
// back.
TEST_F(ToolbarTipTest, ButtonWithoutTextShowsNothing) {
    moveTo(tb, centre(3)); // 57601 has no text
    wait(500);
    EXPECT_EQ(asked(), std::vector<UINT_PTR>{57601});
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolbarTipTest, TipGoesAwayOnLeaveClickAndAfterAWhile) {
    moveTo(tb, centre(0));
    wait(500);
    ASSERT_TRUE(IsWindowVisible(tip));
    // The tip goes away with the move itself, without the clock advancing.
    moveTo(parent, POINT{200, 200});
    EXPECT_FALSE(IsWindowVisible(tip)) << "left the bar";

    moveTo(tb, centre(0));
    wait(500);
    ASSERT_TRUE(IsWindowVisible(tip));
    press(tb, centre(0));
    EXPECT_FALSE(IsWindowVisible(tip)) << "a click";
    release(tb, centre(0));
    // Twice the initial delay passes with the cursor still on the clicked button. Only moving to
    // another button below brings a tip back.
    wait(1000);
    EXPECT_FALSE(IsWindowVisible(tip)) << "not again on the same button";

    moveTo(tb, centre(2));
    wait(500);
    ASSERT_TRUE(IsWindowVisible(tip));
    // 4900 + 100 = 5000 milliseconds after the tip appeared, with the cursor at rest all the time.
    wait(4900);
    EXPECT_TRUE(IsWindowVisible(tip));
    wait(100);
    EXPECT_FALSE(IsWindowVisible(tip)) << "auto-pop after 5 seconds";
}

// The old tip disappears at once, and the next one needs only 100 milliseconds instead of 500
// because a tip was just showing. The text is requested anew for the second button.
TEST_F(ToolbarTipTest, MovingToTheNextButtonShowsItsTip) {
    moveTo(tb, centre(0));
    wait(500);
    ASSERT_TRUE(IsWindowVisible(tip));
    moveTo(tb, centre(2));
    EXPECT_FALSE(IsWindowVisible(tip));
    wait(100); // the reshow delay
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(asked(), (std::vector<UINT_PTR>{57600, 32773}));
}

// A tooltip of its own, over a window it subclasses.
class OwnTooltipTest : public ComctlTest {
protected:
    // The target is a child of 100 x 40 at 20, 20. The tooltip is created without tools, so each
    // test adds what it needs.
    void SetUp() override {
        ComctlTest::SetUp();
        owner = parentWindow(RECT{0, 0, 640, 480});
        target = child(owner, 7, RECT{20, 20, 120, 60});
        tip = CreateWindowExA(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, owner, nullptr,
                              nullptr, nullptr);
    }
    // The owner and the target's handle together identify the tool. Calls that only look it up can
    // therefore pass flags of 0 and still reach the tool that was added with other flags.
    TOOLINFOA info(UINT flags, const char* text) {
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.uFlags = flags;
        ti.hwnd = owner;
        ti.uId = reinterpret_cast<UINT_PTR>(target);
        ti.lpszText = const_cast<char*>(text);
        return ti;
    }
    std::string text() {
        char buffer[80] = {};
        // The buffer goes in as lpszText and the control writes the text into it; wParam limits
        // how much it may write.
        TOOLINFOA ti = info(0, buffer);
        SendMessageA(tip, TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&ti));
        return buffer;
    }
    void wait(uint32_t ms) {
        backend.advanceClock(ms);
        idle();
    }
    HWND owner = nullptr, target = nullptr, tip = nullptr;
};

TEST_F(OwnTooltipTest, SubclassedWindowNeedsNoRelay) {
    TOOLINFOA ti = info(TTF_IDISHWND | TTF_SUBCLASS, "Target");
    ASSERT_TRUE(SendMessageA(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    // TTF_SUBCLASS puts the tooltip's procedure in front of RecorderProc. The recorder must still
    // see mouse moves, so the tooltip has to pass them on.
    EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(target, GWLP_WNDPROC)), RecorderProc);
    moveTo(target, POINT{10, 10});
    EXPECT_FALSE(LogOf(WM_MOUSEMOVE).empty()) << "the window still gets its messages";
    wait(500);
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(text(), "Target");
    moveTo(owner, POINT{300, 300});
    EXPECT_FALSE(IsWindowVisible(tip));

    SendMessageA(tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
    // Deleting the tool undoes the subclassing, so the target has exactly the procedure it started
    // with.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(target, GWLP_WNDPROC)), RecorderProc);
}

TEST_F(OwnTooltipTest, DelaysActivationPopAndNewText) {
    TOOLINFOA ti = info(TTF_IDISHWND | TTF_SUBCLASS, "First");
    SendMessageA(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    // The time is in the low word, and reading it back gives the same 100. The waits below rely on
    // it instead of the default 500.
    SendMessageA(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELONG(100, 0));
    EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 100);
    moveTo(target, POINT{10, 10});
    wait(100);
    EXPECT_TRUE(IsWindowVisible(tip));

    // The update changes the text of the tool already there while its tip is showing.
    TOOLINFOA update = info(0, "Second");
    SendMessageA(tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&update));
    EXPECT_EQ(text(), "Second");
    SendMessageA(tip, TTM_POP, 0, 0);
    EXPECT_FALSE(IsWindowVisible(tip));

    SendMessageA(tip, TTM_ACTIVATE, FALSE, 0);
    // Leaving and entering again would normally start the delay, so the long wait proves that the
    // inactive tooltip ignores it.
    moveTo(owner, POINT{300, 300});
    moveTo(target, POINT{12, 12});
    wait(1000);
    EXPECT_FALSE(IsWindowVisible(tip)) << "inactive";
    SendMessageA(tip, TTM_ACTIVATE, TRUE, 0);
    // A new mouse move after the activation starts the delay.
    moveTo(target, POINT{14, 14});
    wait(100);
    EXPECT_TRUE(IsWindowVisible(tip));
}

TEST_F(OwnTooltipTest, EmptyTextShowsNothing) {
    TOOLINFOA ti = info(TTF_IDISHWND | TTF_SUBCLASS, "");
    SendMessageA(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    moveTo(target, POINT{10, 10});
    wait(1000);
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(OwnTooltipTest, TipStaysOnTheScreen) {
    // The cursor ends up at 560 + 70 = 630 and 440 + 35 = 475 in the owner, 10 pixels from the
    // right edge and 5 from the bottom. The tip has to move left and also change to the other side
    // of the cursor.
    MoveWindow(target, 560, 440, 80, 40, TRUE);
    TOOLINFOA ti = info(TTF_IDISHWND | TTF_SUBCLASS, "A rather long text near the corner");
    SendMessageA(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    moveTo(target, POINT{70, 35});
    wait(500);
    ASSERT_TRUE(IsWindowVisible(tip));
    RECT r{};
    GetWindowRect(tip, &r);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, 640);
    EXPECT_LE(r.bottom, 480);
    POINT cursor = screenPoint(target, POINT{70, 35});
    // Staying above 480 isn't enough: a tip merely pushed up could cover the cursor, so its bottom
    // must lie above it.
    EXPECT_LT(r.bottom, cursor.y) << "no room below: above the cursor";
}

// Without TTF_IDISHWND, uId is a plain number and the tool is a rectangle in the target's client
// area. The window isn't subclassed, so the hit tests ask the tooltip directly. A second tool with
// the same window and number is refused.
TEST_F(OwnTooltipTest, ToolsByRectangleAndTheirInfo) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = target;
    ti.uId = 5;
    ti.rect = RECT{0, 0, 50, 40};
    ti.lpszText = const_cast<char*>("Left half");
    ti.lParam = 42;
    EXPECT_TRUE(SendMessageA(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_FALSE(SendMessageA(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti))) << "twice";
    TTHITTESTINFOA hit{};
    hit.hwnd = target;
    hit.pt = POINT{10, 10};
    hit.ti.cbSize = sizeof hit.ti;
    EXPECT_TRUE(SendMessageA(tip, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    EXPECT_EQ(hit.ti.uId, 5u);
    EXPECT_EQ(hit.ti.lParam, 42);
    // 60 lies outside 0 to 50. The same point is found once the rectangle has moved to 50 to 100,
    // which shows that the new one replaced the old.
    hit.pt = POINT{60, 10};
    EXPECT_FALSE(SendMessageA(tip, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    ti.rect = RECT{50, 0, 100, 40};
    SendMessageA(tip, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_TRUE(SendMessageA(tip, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

} // namespace
