// CPopup's closing: the client's answers to keys and clicks, Escape, deactivation and cancel mode,
// the one posted destroy message, the control given back hidden, and what reaches GetChildClient.
#include <algorithm>

#include "platform/fw/wnd_class.h"
#include "popup_fixture.h"

namespace {

// Shares one panel and one recording client between the helpers. The panel is made with new but
// not deleted by the tests: it goes away when its posted destroy message is dispatched, so popup
// must not be used after that.
class CloseTest : public PopupTest {
protected:
    // A null pClient stands for the fixture's own client, so this helper cannot open a panel
    // without one. The log is cleared at the end, which keeps "init" and "show" out of the calls
    // the tests compare.
    void open(RecordingClient* pClient = nullptr) {
        CWnd& ctl = control(100, 50);
        popup = new CountedPopup;
        ASSERT_TRUE(popup->Display(&ctl, frame, RECT{50, 50, 80, 70}, pClient ? pClient : &client,
                                   WS_BORDER | PPS_ANCHORBORDER));
        client.calls.clear();
    }
    // Builds a message to hand straight to PreTranslateMessage without going through the queue.
    // Without a window argument it is addressed to the borrowed control, the window whose keys and
    // clicks the client is asked about.
    MSG message(UINT msg, WPARAM wParam, LPARAM lParam, HWND hwnd = nullptr) {
        MSG m{};
        m.hwnd = hwnd ? hwnd : plain.m_hWnd;
        m.message = msg;
        m.wParam = wParam;
        m.lParam = lParam;
        return m;
    }
    // Takes the popup's destroy messages out of the queue; how many there were.
    int takeDestroyMessages() {
        int n = 0;
        MSG m;
        HWND hwnd = popup->m_hWnd; // the popup deletes itself on the message
        // The filter range holds just this one message, so anything else waiting in the queue
        // stays there.
        while (PeekMessageA(&m, hwnd, WM_DESTROYPOPUP, WM_DESTROYPOPUP, PM_REMOVE)) {
            ++n;
            DispatchMessageA(&m);
        }
        return n;
    }
    // Reads the control's own style bit, because IsWindowVisible would also depend on whether the
    // parent windows are shown.
    void expectReturned() {
        EXPECT_EQ(plain.GetParent()->m_hWnd, frame->m_hWnd);
        EXPECT_FALSE(plain.GetStyle() & WS_VISIBLE);
    }

    RecordingClient client;
    CountedPopup* popup = nullptr;
};

// Covers the four named answers and two unknown ones. 7 and -1 must act like PCR_DEFAULT: the key
// is not eaten and the panel stays open.
TEST_F(CloseTest, TheClientsAnswerDecidesWhatHappensToAKey) {
    struct Case {
        int answer;
        BOOL eaten;
        const char* hide; // nullptr: the panel stays open
    } cases[] = {
        {PCR_DEFAULT, FALSE, nullptr},    {PCR_HANDLED, TRUE, nullptr}, {PCR_CLOSE, TRUE, "hide"},
        {PCR_CANCEL, TRUE, "hide abort"}, {7, FALSE, nullptr},          {-1, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The counter outlives the panels, so it is reset before each round to make the later
        // check for 1 mean this round's panel.
        PopupDeletions() = 0;
        open();
        client.keyAnswer = c.answer;
        MSG m = message(WM_KEYDOWN, 'A', 0x001E0001);
        // Called directly, with no pump afterwards, so a destroy message posted by the closing is
        // still queued and can be counted below.
        EXPECT_EQ(popup->PreTranslateMessage(&m), c.eaten);
        std::vector<std::string> expected{"key"};
        if (c.hide) expected.push_back(c.hide);
        EXPECT_EQ(client.calls, expected);
        if (c.hide) {
            // Checked while the destroy message is still waiting. The control must leave the panel
            // before then, since destroying a window destroys its children too.
            expectReturned();
            // The caller, the frame, has the focus back and passes it on to its view.
            EXPECT_EQ(::GetFocus(), view->m_hWnd);
            EXPECT_TRUE(popup->m_bClosing);
            EXPECT_TRUE(IsWindow(popup->m_hWnd)) << "the window goes with the posted message";
            EXPECT_EQ(takeDestroyMessages(), 1);
            EXPECT_EQ(PopupDeletions(), 1);
        } else {
            EXPECT_TRUE(plain.IsWindowVisible());
            EXPECT_FALSE(popup->m_bClosing);
            // The first argument means cancelled, which the client hears as "hide abort"; the
            // second asks for the focus to go back to the caller.
            popup->Close(true, false);
            pump();
        }
        // Each round creates the control again in the same CWnd object, which must have no window
        // attached by then.
        plain.DestroyWindow();
    }
}

TEST_F(CloseTest, KeyAndMouseArgumentsComeFromTheMessageWords) {
    open();
    // The low word, 0x0003, is the repeat count 3. The high word, 0xC148, has its top bit set, so
    // widening it as a signed value would give a different number.
    MSG k = message(WM_KEYDOWN, VK_DOWN, static_cast<LPARAM>(0xC1480003u));
    popup->PreTranslateMessage(&k);
    EXPECT_EQ(client.lastChar, UINT(VK_DOWN));
    EXPECT_EQ(client.lastRep, 3u);
    EXPECT_EQ(client.lastKeyFlags, 0xC148u) << "the high word, unsigned";
    struct Case {
        UINT msg;
        LPARAM lParam;
        // The coordinates are signed 16-bit halves: -3 travels as 0xFFFD and must come back as -3,
        // not 65533. The last row takes both ends of the range, 0x7FFF as 32767 and 0x8000 as
        // -32768.
        CPoint point;
        const char* call;
    } cases[] = {
        {WM_LBUTTONDOWN, MAKELPARAM(12, 34), CPoint(12, 34), "down"},
        {WM_LBUTTONUP, MAKELPARAM(-3, -7), CPoint(-3, -7), "up"},
        {WM_LBUTTONDOWN, MAKELPARAM(0x7FFF, 0x8000), CPoint(32767, -32768), "down"},
    };
    for (const Case& c : cases) {
        client.calls.clear();
        MSG m = message(c.msg, MK_LBUTTON | MK_SHIFT, c.lParam);
        popup->PreTranslateMessage(&m);
        EXPECT_EQ(client.calls, (std::vector<std::string>{c.call}));
        EXPECT_EQ(client.lastPoint, c.point) << c.call;
        EXPECT_EQ(client.lastMouseFlags, UINT(MK_LBUTTON | MK_SHIFT));
    }
    // Other messages are not the client's affair.
    client.calls.clear();
    for (UINT msg : {UINT(WM_KEYUP), UINT(WM_MOUSEMOVE), UINT(WM_RBUTTONDOWN), UINT(WM_CHAR)}) {
        MSG m = message(msg, VK_RETURN, 0);
        EXPECT_FALSE(popup->PreTranslateMessage(&m));
    }
    EXPECT_TRUE(client.calls.empty());
    popup->Close(true, false);
}

TEST_F(CloseTest, EscapeCancelsWithoutAskingTheClientAndGivesTheCallerTheFocus) {
    open();
    client.keyAnswer = PCR_CLOSE; // would close with a choice if it were asked
    // The key goes to the focused window, so the control needs the focus for Escape to arrive as
    // one of its messages.
    plain.SetFocus();
    key(VK_ESCAPE);
    EXPECT_EQ(client.calls, (std::vector<std::string>{"hide abort"}));
    expectReturned();
    EXPECT_EQ(::GetFocus(), view->m_hWnd) << "through the caller, the frame, to its view";
    EXPECT_EQ(PopupDeletions(), 1) << "the posted destroy message has been handled";
    EXPECT_EQ(popupWindows(), 0);
}

TEST_F(CloseTest, RealInputReachesTheClientThroughPreTranslation) {
    open();
    // The press must leave the panel open, or the release would not reach the client; the release
    // then closes it with a choice.
    client.downAnswer = PCR_HANDLED;
    client.upAnswer = PCR_CLOSE;
    CRect cr;
    plain.GetWindowRect(&cr);
    // The control has no border, so its window and client corners coincide and the offset (20, 10)
    // is the point the client should see.
    click(POINT{cr.left + 20, cr.top + 10});
    EXPECT_EQ(client.calls, (std::vector<std::string>{"down", "up", "hide"}));
    EXPECT_EQ(client.lastPoint, CPoint(20, 10)) << "in the control's client coordinates";
    expectReturned();
    EXPECT_EQ(PopupDeletions(), 1);
}

// The client is told of both calls, each with its own abort flag, but the window is still
// destroyed once and the object deleted once.
TEST_F(CloseTest, ASecondClosePostsNoSecondDestroyMessage) {
    open();
    popup->Close(false, false);
    popup->Close(true, false);
    EXPECT_EQ(client.calls, (std::vector<std::string>{"hide", "hide abort"}));
    expectReturned();
    EXPECT_EQ(takeDestroyMessages(), 1);
    EXPECT_EQ(PopupDeletions(), 1);
}

TEST_F(CloseTest, AClickElsewhereCancelsAndLeavesTheFocusWhereTheClickPutIt) {
    open();
    // A click on the rich-edit view of the frame: the frame becomes active, the view takes the
    // focus, and the panel closes as cancelled on losing activation.
    CRect vr;
    view->GetWindowRect(&vr);
    // The panel covers x from 50 to 152 on the screen, while the view starts 300 pixels into the
    // frame, so this point is well clear of it.
    click(POINT{vr.left + 40, vr.top + 40});
    ASSERT_FALSE(client.calls.empty());
    EXPECT_EQ(client.calls.front(), "hide abort");
    // Two direct calls of Close would be reported twice, as the test above shows, so a count of
    // one means the second trigger left the closing panel alone.
    EXPECT_EQ(std::count(client.calls.begin(), client.calls.end(), "hide abort"), 1)
        << "deactivation and cancel mode close it once";
    EXPECT_EQ(::GetFocus(), view->m_hWnd);
    expectReturned();
    EXPECT_EQ(PopupDeletions(), 1);
}

TEST_F(CloseTest, CancelModeClosesAsCancelledOnce) {
    open();
    // Sent rather than posted, so both arrive before the pump. The window still exists for the
    // second one, which must find the panel already closing.
    popup->SendMessage(WM_CANCELMODE);
    popup->SendMessage(WM_CANCELMODE);
    EXPECT_EQ(client.calls, (std::vector<std::string>{"hide abort"}));
    expectReturned();
    pump();
    EXPECT_EQ(PopupDeletions(), 1);
}

TEST_F(CloseTest, MessagesForOtherWindowsGoToTheChildClient) {
    RecordingClient inner;
    inner.keyAnswer = PCR_CLOSE;
    open();
    // A child of the panel beside the borrowed control, so its messages belong neither to the
    // control nor to the panel itself.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_CHILD | WS_VISIBLE,
                               CRect(0, 0, 10, 10), popup, 9));
    // No child client: the message is processed as usual.
    MSG m = message(WM_KEYDOWN, 'B', 1, other.m_hWnd);
    EXPECT_FALSE(popup->PreTranslateMessage(&m));
    EXPECT_EQ(client.calls, (std::vector<std::string>{"child"}));
    EXPECT_EQ(client.lastChildQuery, other.m_hWnd);
    // The panel's own window is "another window" too.
    client.calls.clear();
    MSG own = message(WM_LBUTTONDOWN, 0, 0, popup->m_hWnd);
    EXPECT_FALSE(popup->PreTranslateMessage(&own));
    EXPECT_EQ(client.lastChildQuery, popup->m_hWnd);
    // A child client answers for its window; the panel's client is not asked.
    client.calls.clear();
    client.child = &inner;
    // The inner client's PCR_CLOSE has the same effect as one from the panel's client: the message
    // is eaten and the panel closes with a choice.
    EXPECT_TRUE(popup->PreTranslateMessage(&m));
    EXPECT_EQ(inner.calls, (std::vector<std::string>{"key"}));
    EXPECT_EQ(client.calls, (std::vector<std::string>{"child", "hide"}))
        << "the panel's client hears of the closing";
    // Destroyed while its parent still exists; the pump that follows takes the panel's window
    // down.
    other.DestroyWindow();
    pump();
    EXPECT_EQ(PopupDeletions(), 1);
}

TEST_F(CloseTest, WithoutAClientEveryMessageIsProcessedAsUsual) {
    // Calls Display directly, because open() would put the fixture's client in place of null.
    CWnd& ctl = control(100, 50);
    popup = new CountedPopup;
    ASSERT_TRUE(popup->Display(&ctl, frame, RECT{50, 50, 80, 70}, nullptr, WS_BORDER));
    for (UINT msg : {UINT(WM_KEYDOWN), UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP)}) {
        MSG m = message(msg, VK_RETURN, 0);
        EXPECT_FALSE(popup->PreTranslateMessage(&m)) << msg;
    }
    EXPECT_FALSE(popup->m_bClosing);
    // Escape is handled by the panel itself, so it closes and eats the key even with no client to
    // ask.
    MSG esc = message(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(popup->PreTranslateMessage(&esc));
    expectReturned();
    pump();
    EXPECT_EQ(PopupDeletions(), 1);
}

} // namespace
