// Tooltips and fly-by prompts of the toolbar in a frame: the tip of the button under the cursor
// after the control's delay (the text after the line break of the command's string), none for a
// separator, the prompt in the status bar while the cursor is over a button and "Ready" after.
#include <string>

#include "app/resource.h"
#include "platform/fw/afxres.h"
#include "platform/fw/tooltip_filter.h"
#include "toolbar_fixture.h"

namespace {

// Puts the real mouse on a toolbar button, runs the virtual clock and reads back what a user would
// see. Each test starts with the frame, bar and status bar that SetUp builds. From there moveTo
// chooses the tool, advance lets the tip's delay pass and shownTip reads the tip window. Prompts
// need no clock, so messageText is checked straight after the move. A few tests skip the mouse and
// call OnToolHitTest or AfxGetToolTipText directly.
class TipsTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        makeMainBar();
        makeStatusBar();
    }
    // The text of the tip that is up, or "" when none shows.
    std::string shownTip() {
        HWND tip = AfxGetToolTipWindow();
        if (!tip || !IsWindowVisible(tip)) return "";
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        // Fills ti with the current tool's window and id, by which TTM_GETTEXTA below finds the
        // text. No current tool counts as no tip.
        if (!SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&ti))) return "";
        char text[80] = {};
        // Set only after the current tool has been fetched, because that message writes to the
        // same structure and could replace the pointer.
        ti.lpszText = text;
        SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
        return text;
    }
    // Gives 0 without a tip window. The result is unsigned, so a caller that subtracts from it
    // must first make sure the window exists.
    UINT delay() {
        HWND tip = AfxGetToolTipWindow();
        return tip ? static_cast<UINT>(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0)) : 0;
    }
};

TEST_F(TipsTest, HoveringTheDateButtonShowsDateAfterTheDelay) {
    moveTo(centre(bar.CommandToIndex(ID_DATE)));
    ASSERT_NE(AfxGetToolTipWindow(), nullptr);
    EXPECT_EQ(shownTip(), "") << "not before the delay";
    // Stops 100 ms short of the delay; the next step ends 100 ms past it. With a delay of 500 the
    // checks fall at 400 and 600.
    advance(delay() - 100);
    EXPECT_EQ(shownTip(), "");
    advance(200);
    EXPECT_EQ(shownTip(), "Date");
    // The tip stands below the cursor, over everything.
    RECT tip;
    GetWindowRect(AfxGetToolTipWindow(), &tip);
    EXPECT_GT(tip.top, buttonRect(bar.CommandToIndex(ID_DATE)).top);
}

TEST_F(TipsTest, EachButtonShowsThePartOfItsStringAfterTheLineBreak) {
    struct Case {
        UINT id;
        const char* tip;
    } cases[] = {{ID_FILE_NEW, "New (Ctrl+N)"},
                 {ID_EDIT_UNDO, "Undo (Ctrl+Z)"},
                 {ID_EDIT_FIND, "Find (Ctrl+F)"}};
    // The cursor goes from button to button without leaving the bar, so each tip also has to
    // replace the one before.
    for (const Case& c : cases) {
        moveTo(centre(bar.CommandToIndex(c.id)));
        advance(700);
        EXPECT_EQ(shownTip(), c.tip) << c.id;
    }
}

TEST_F(TipsTest, ASeparatorShowsNoTipAndTakesAwayTheOneThatWasUp) {
    moveTo(centre(bar.CommandToIndex(ID_FILE_NEW)));
    advance(700);
    ASSERT_EQ(shownTip(), "New (Ctrl+N)");
    moveTo(centre(3)); // the separator after Save
    // No time passes after the move, so the move itself must take the tip down. The long wait
    // below then rules out a late one.
    EXPECT_EQ(shownTip(), "");
    advance(2000);
    EXPECT_EQ(shownTip(), "") << "a separator is no tool";
    CRect sep;
    // GetItemRect answers in the bar's client coordinates, which OnToolHitTest takes; buttonRect
    // and centre are in screen coordinates for the mouse.
    bar.GetItemRect(3, &sep);
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    EXPECT_EQ(bar.OnToolHitTest(sep.CenterPoint(), &ti), -1);
    EXPECT_EQ(ti.hwnd, nullptr) << "nothing is filled in for a separator";
}

TEST_F(TipsTest, AClickPutsTheTipAwayUntilTheCursorReachesAnotherButton) {
    int date = bar.CommandToIndex(ID_DATE), find = bar.CommandToIndex(ID_EDIT_FIND);
    RECT r = buttonRect(date);
    // Near the left edge, clear of the drop-down arrow on the right, so the press is a plain click
    // on the button.
    POINT main{r.left + 5, (r.top + r.bottom) / 2};
    moveTo(main);
    advance(700);
    ASSERT_EQ(shownTip(), "Date");
    press(main);
    EXPECT_EQ(shownTip(), "");
    release(main);
    // One pixel further is a new mouse move over the same button, which must not start the delay
    // again.
    moveTo(POINT{main.x + 1, main.y});
    advance(1000);
    EXPECT_EQ(shownTip(), "");
    moveTo(centre(find));
    advance(700);
    EXPECT_EQ(shownTip(), "Find (Ctrl+F)");
}

TEST_F(TipsTest, LeavingTheBarTakesTheTipAway) {
    moveTo(centre(0));
    advance(700);
    ASSERT_NE(shownTip(), "");
    CRect view;
    frame->GetClientRect(&view);
    frame->ClientToScreen(&view);
    moveTo(POINT{view.left + 200, view.top + 150});
    EXPECT_EQ(shownTip(), "");
}

TEST_F(TipsTest, WithoutCbrsTooltipsTheBarShowsNoTipsButStillItsPrompts) {
    // Clears one bit and leaves the rest, so the fly-by prompt checked at the end stays switched
    // on.
    bar.SetBarStyle(bar.GetBarStyle() & ~CBRS_TOOLTIPS);
    EXPECT_FALSE(bar.m_nFlags & WF_TOOLTIPS);
    moveTo(centre(0));
    advance(1000);
    EXPECT_EQ(shownTip(), "");
    EXPECT_EQ(std::string(messageText()), "Create a new document");
}

TEST_F(TipsTest, FlyByShowsThePromptWhileOverAButtonAndReadyAfterwards) {
    idleUpdate();
    EXPECT_EQ(std::string(messageText()), "Ready");
    moveTo(centre(0));
    EXPECT_EQ(std::string(messageText()), "Create a new document");
    moveTo(centre(bar.CommandToIndex(ID_EDIT_UNDO)));
    EXPECT_EQ(std::string(messageText()), "Undo the last action");
    idleUpdate();
    EXPECT_EQ(std::string(messageText()), "Undo the last action") << "the idle pass keeps a prompt";
    moveTo(centre(3));
    EXPECT_EQ(std::string(messageText()), "Ready") << "a separator has no prompt";
    moveTo(centre(bar.CommandToIndex(ID_DATE)));
    EXPECT_EQ(std::string(messageText()), "Date");
    CRect view;
    frame->GetClientRect(&view);
    frame->ClientToScreen(&view);
    moveTo(POINT{view.left + 200, view.top + 150});
    EXPECT_EQ(std::string(messageText()), "Ready");
}

TEST_F(TipsTest, WithoutCbrsFlyByTheStatusBarKeepsItsText) {
    bar.SetBarStyle(bar.GetBarStyle() & ~CBRS_FLYBY);
    idleUpdate();
    moveTo(centre(0));
    EXPECT_EQ(std::string(messageText()), "Ready");
    advance(700);
    EXPECT_EQ(shownTip(), "New (Ctrl+N)") << "the tips do not depend on the prompts";
}

TEST_F(TipsTest, TheHitTestNamesTheButtonsCommandAndRectangle) {
    int date = bar.CommandToIndex(ID_DATE);
    CRect r;
    bar.GetItemRect(date, &r);
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    EXPECT_EQ(bar.OnToolHitTest(r.CenterPoint(), &ti), ID_DATE);
    EXPECT_EQ(ti.hwnd, bar.m_hWnd);
    EXPECT_EQ(ti.uId, static_cast<UINT_PTR>(ID_DATE));
    EXPECT_EQ(CRect(ti.rect), r);
    // The hit test supplies no text itself; this value has the tip ask for it when needed.
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(bar.OnToolHitTest(CPoint(r.right + 500, r.top + 1), &ti), -1)
        << "right of the last button";
}

TEST_F(TipsTest, AControlOverAButtonIsTheToolOnlyWhileItShows) {
    // A control standing over New, as a find box that a side-docked bar hides keeps its place.
    CRect r;
    bar.GetItemRect(0, &r);
    // The control carries Find's id but covers New, so the id that comes back tells whether the
    // control or the button was hit.
    HWND hControl = CreateWindowExA(
        0, "Edit", "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(), bar.m_hWnd,
        reinterpret_cast<HMENU>(UINT_PTR(ID_EDIT_FIND)), nullptr, nullptr);
    ASSERT_TRUE(hControl);
    struct Case {
        bool shown;
        INT_PTR hit;
        const char* tip;
        const char* prompt;
    } cases[] = {{true, ID_EDIT_FIND, "Find (Ctrl+F)", "Find the specified text"},
                 {false, ID_FILE_NEW, "New (Ctrl+N)", "Create a new document"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown ? "shown" : "hidden");
        ShowWindow(hControl, c.shown ? SW_SHOWNOACTIVATE : SW_HIDE);
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        EXPECT_EQ(bar.OnToolHitTest(r.CenterPoint(), &ti), c.hit);
        // The previous case left the cursor on this button. Moving off first makes the next move a
        // fresh arrival.
        moveTo(POINT{400, 400});
        moveTo(centre(0));
        EXPECT_EQ(std::string(messageText()), c.prompt);
        advance(700);
        EXPECT_EQ(shownTip(), c.tip);
    }
    DestroyWindow(hControl);
}

TEST_F(TipsTest, ATipTextComesFromTheToolsWindowBeforeTheStringTable) {
    HWND tip = AfxGetToolTipWindow();
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = frame->m_hWnd;
    ti.uId = ID_DATE;
    ti.lpszText = LPSTR_TEXTCALLBACK;
    char text[80];
    // The result is the text's length without its terminator: 4 for "Date".
    EXPECT_EQ(AfxGetToolTipText(tip, ti, text, sizeof text), 4);
    EXPECT_STREQ(text, "Date");
    char fixed[] = "Fixed";
    ti.lpszText = fixed;
    // The id is still ID_DATE, so getting "Fixed" shows that a tool's own text wins over its
    // command's string.
    AfxGetToolTipText(tip, ti, text, sizeof text);
    EXPECT_STREQ(text, "Fixed");
    ti.lpszText = LPSTR_TEXTCALLBACK;
    ti.uId = ID_WINDOWS_DIALOG; // no string
    // The buffer still holds "Fixed" here, so the empty string below proves that it is cleared
    // when no text is found.
    EXPECT_EQ(AfxGetToolTipText(tip, ti, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

} // namespace
