// The hover tracker: the calls it makes on entering, moving and leaving, the hand-over between a
// control and its followed child in both orders, the state a repaint sees, and IsInControlBar.
#include <gtest/gtest.h>

#include <vector>

#include "controls/hover_tracker.h"
#include "controls_fixture.h"
#include "platform/fw/controlbar.h"
#include "platform/fw/crect.h"
#include "platform/fw/wnd_class.h"

namespace {

// What a probe window saw, with the watched tracker's state at that moment.
struct Seen {
    HWND hwnd;
    UINT msg;
    // Also false when no tracker is being fed, so it means something only after feed().
    bool hover;
};

// The window procedure is a plain function and gets at the test's objects through these globals.
// While the tracker is null the probe windows only record, and the mouse messages have no effect.
CHoverTracker* g_tracker = nullptr;
HWND g_control = nullptr, g_edit = nullptr;
std::vector<Seen> g_seen;

// Feeds the tracker as the flat controls do: the control passes null, its child its own handle;
// the top window does not take part.
LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Both handles stay null until SetUp has created all three windows, so messages sent during
    // creation are not fed.
    const bool fed = g_tracker && (hwnd == g_control || hwnd == g_edit);
    switch (msg) {
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
    case WM_PAINT:
        // Recorded before the default handling and then passed on to it. DefWindowProc has to see
        // WM_PAINT, because it validates the window; otherwise the paint request would stay
        // pending.
        g_seen.push_back(Seen{hwnd, msg, g_tracker && g_tracker->IsHover()});
        break;
    case WM_MOUSEMOVE:
        // The control passes null, which the tracker takes as its own window. The child passes its
        // handle, so the tracker can tell whose move or leave it is.
        if (fed) g_tracker->OnMouseMove(hwnd == g_control ? nullptr : hwnd);
        return 0;
    case WM_MOUSELEAVE:
        if (fed) g_tracker->OnMouseLeave(hwnd == g_control ? nullptr : hwnd);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class HoverTrackerTest : public ControlsTest {
protected:
    void SetUp() override {
        // The platform has to be running before a class can be registered or a window created.
        ControlsTest::SetUp();
        // The vector is global and would otherwise still hold what the previous test recorded.
        g_seen.clear();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ProbeProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "HoverProbe";
        RegisterClassExA(&wc);
        top = CreateWindowExA(0, "HoverProbe", "top", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
        // The border puts the client area one pixel in, at (51, 51) on the screen. The child at
        // (10, 5) in it therefore starts at (61, 56) and covers x 61 to 180 and y 56 to 80.
        control = CreateWindowExA(0, "HoverProbe", "control", WS_CHILD | WS_VISIBLE | WS_BORDER, 50,
                                  50, 200, 40, top, nullptr, nullptr, nullptr);
        edit = CreateWindowExA(0, "HoverProbe", "edit", WS_CHILD | WS_VISIBLE, 10, 5, 120, 25,
                               control, nullptr, nullptr, nullptr);
        ASSERT_TRUE(top && control && edit);
        g_control = control;
        g_edit = edit;
        // Works off the paint messages caused by creating the windows, and the clear after it
        // drops their records, so that a test sees only what its own steps cause.
        idle();
        g_seen.clear();
        // Direct calls below pretend the mouse is over the window they name: a leave asked for a
        // window the cursor is not over would come at once.
        overControl();
    }
    // (230, 70) is inside the control, which ends at x 249, and to the right of the child, which
    // ends at 180.
    void overControl() { SetCursorPos(50 + 180, 50 + 20); }
    // (90, 65) is inside the child, so a leave request for the child stays pending.
    void overEdit() { SetCursorPos(50 + 40, 50 + 15); }
    void TearDown() override {
        // The tracker is a local of the test body and is already gone here. The pointer is cleared
        // before the platform shuts down, so that no late message to a probe window can reach it.
        g_tracker = nullptr;
        g_control = g_edit = nullptr;
        ControlsTest::TearDown();
    }
    // Follows the mouse through the probe windows' messages.
    void feed(CHoverTracker& t) { g_tracker = &t; }

    // A request has to carry the structure size, since TrackMouseEvent relies on it, and must ask
    // for the leave only, without hover.
    static bool IsLeaveRequest(const TrackerCall& c, HWND hwnd) {
        return c.kind == TrackerCall::Track && c.hwnd == hwnd && c.flags == TME_LEAVE &&
               c.size == sizeof(TRACKMOUSEEVENT) && c.hoverTime == 0;
    }
    static bool IsCancel(const TrackerCall& c, HWND hwnd) {
        return c.kind == TrackerCall::Track && c.hwnd == hwnd &&
               c.flags == (TME_CANCEL | TME_LEAVE) && c.hoverTime == 0;
    }
    // The null rectangle means the whole client area, and a zero flag that the background is not
    // to be erased.
    static bool IsInvalidate(const TrackerCall& c, HWND hwnd) {
        return c.kind == TrackerCall::Invalidate && c.hwnd == hwnd && c.rectNull && c.flags == 0;
    }

    HWND top = nullptr, control = nullptr, edit = nullptr;
};

} // namespace

TEST_F(HoverTrackerTest, ConstructionIsHoverOffAndInitKeepsTheState) {
    CHoverTracker t;
    EXPECT_FALSE(t.IsHover());
    t.Init(control, TRACK_INVALIDATE);
    EXPECT_EQ(t.m_hControl, control);
    EXPECT_EQ(t.m_wFlags, TRACK_INVALIDATE);
    // Turns hover on and makes the child the tracked window, so that the second Init has a state
    // it could wrongly reset.
    t.OnMouseMove(edit);
    // A second attachment changes the control and the flags, not the hover state.
    t.Init(top, TRACK_FRAMECHANGED);
    EXPECT_TRUE(t.IsHover());
    EXPECT_EQ(t.m_hTracked, edit);
    EXPECT_EQ(t.m_hControl, top);
    EXPECT_EQ(t.m_wFlags, TRACK_FRAMECHANGED);
}

TEST_F(HoverTrackerTest, FirstMoveMakesOneRepaintAndOneLeaveRequestLaterMovesNone) {
    CHoverTracker t;
    t.Init(control, TRACK_INVALIDATE);
    // Created after Init, so only the calls caused by mouse messages are counted. Watching the
    // tracker lets the log note the hover state at the moment of each call.
    TrackerCallLog log(&t);
    EXPECT_TRUE(t.OnMouseMove(nullptr));
    ASSERT_EQ(log.calls.size(), 2u);
    // The repaint request comes before the leave request, and the hover state is set before both,
    // so a paint that runs during the call already shows the new look.
    EXPECT_TRUE(IsInvalidate(log.calls[0], control));
    EXPECT_TRUE(log.calls[0].hoverAtCall) << "hover must be on before the repaint request";
    EXPECT_TRUE(IsLeaveRequest(log.calls[1], control));
    EXPECT_TRUE(t.IsHover());
    // Null is stored as the control's own handle, which is why passing that handle later counts as
    // the same target.
    EXPECT_EQ(t.m_hTracked, control);
    // The platform saw both: the client area waits for a paint, the leave is requested.
    RECT update;
    EXPECT_TRUE(GetUpdateRect(control, &update, FALSE));
    EXPECT_EQ(LeaveTracked(), control);

    log.clear();
    // Mouse moves arrive in quick succession. Without this rule each one would repaint the control
    // and ask for the leave again.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(t.OnMouseMove(nullptr));
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FALSE(t.OnMouseMove(control)); // the control's own handle is the same target
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(HoverTrackerTest, RepaintRequestFollowsTheFlags) {
    struct Case {
        WORD flags;
        std::vector<TrackerCall::Kind> repaint;
    };
    // With both flags the client area is invalidated first and the frame is changed second. With
    // neither, the tracker still keeps its state and requests the leave.
    const Case cases[] = {
        {0, {}},
        {TRACK_INVALIDATE, {TrackerCall::Invalidate}},
        {TRACK_FRAMECHANGED, {TrackerCall::SetPos}},
        {TRACK_INVALIDATE | TRACK_FRAMECHANGED, {TrackerCall::Invalidate, TrackerCall::SetPos}},
    };
    for (const Case& c : cases) {
        CHoverTracker t;
        t.Init(control, c.flags);
        TrackerCallLog log(&t);
        t.OnMouseMove(nullptr);
        std::vector<TrackerCall::Kind> kinds;
        for (const TrackerCall& call : log.calls)
            kinds.push_back(call.kind);
        // Entering ends with the leave request in each case. Leaving is compared with the bare
        // repaint list, because the delivered leave has already ended the tracking and there is
        // nothing to cancel.
        std::vector<TrackerCall::Kind> expected = c.repaint;
        expected.push_back(TrackerCall::Track);
        EXPECT_EQ(kinds, expected) << "flags " << c.flags << " entering";
        for (const TrackerCall& call : log.calls)
            if (call.kind == TrackerCall::SetPos) {
                EXPECT_EQ(call.hwnd, control);
                EXPECT_EQ(call.flags, 0x27u);
                EXPECT_TRUE(call.rectNull) << "no insert-after window, all zero";
            }
        log.clear();
        // True even with flags 0, so the result reports that the leave was accepted and not that a
        // repaint was requested.
        EXPECT_TRUE(t.OnMouseLeave(nullptr));
        kinds.clear();
        for (const TrackerCall& call : log.calls)
            kinds.push_back(call.kind);
        EXPECT_EQ(kinds, c.repaint) << "flags " << c.flags << " leaving";
    }
}

TEST_F(HoverTrackerTest, LeaveOfAnotherWindowChangesNothing) {
    CHoverTracker t;
    t.Init(control, TRACK_INVALIDATE);
    t.OnMouseMove(nullptr);
    TrackerCallLog log(&t);
    // Only a leave from the tracked window counts. Accepting this one would switch hover off while
    // the mouse is still over the control.
    EXPECT_FALSE(t.OnMouseLeave(edit));
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(t.IsHover());
    EXPECT_EQ(t.m_hTracked, control);
}

TEST_F(HoverTrackerTest, RepeatedLeaveOfTheTrackedWindowRepaintsAgain) {
    CHoverTracker t;
    t.Init(control, TRACK_INVALIDATE);
    t.OnMouseMove(nullptr);
    TrackerCallLog log(&t);
    EXPECT_TRUE(t.OnMouseLeave(nullptr));
    // The tracker compares the window and does not ask whether hover is already off, so a second
    // leave is accepted and repaints again. That follows from the tracked handle being kept after
    // a leave.
    EXPECT_TRUE(t.OnMouseLeave(control));
    EXPECT_FALSE(t.IsHover());
    EXPECT_EQ(log.count(TrackerCall::Invalidate), 2);
    EXPECT_EQ(log.count(TrackerCall::Track), 0);
    EXPECT_EQ(t.m_hTracked, control) << "kept after the leave";
    EXPECT_FALSE(log.calls[0].hoverAtCall) << "hover must be off before the repaint request";
}

TEST_F(HoverTrackerTest, EditFieldMoveBeforeComboLeaveMovesTheRequestWithoutRepaint) {
    CHoverTracker t;
    t.Init(control, TRACK_INVALIDATE);
    TrackerCallLog log(&t);
    t.OnMouseMove(nullptr);
    log.clear();

    // The cursor has to be over the child before the tracker asks for its leave, or the platform
    // would report that leave at once and switch hover off.
    overEdit();
    // False because hover was already on: only the tracked window changes, and a repaint would
    // show nothing new.
    EXPECT_FALSE(t.OnMouseMove(edit));
    ASSERT_EQ(log.calls.size(), 2u);
    // The old request is withdrawn under the window it was made for before the new one is made for
    // the child.
    EXPECT_TRUE(IsCancel(log.calls[0], control));
    EXPECT_TRUE(IsLeaveRequest(log.calls[1], edit));
    EXPECT_TRUE(t.IsHover());
    EXPECT_EQ(t.m_hTracked, edit);
    EXPECT_EQ(LeaveTracked(), edit);

    log.clear();
    // The tracked window is now the child, so the control's leave no longer matches. This is what
    // keeps hover from flickering when the messages arrive in this order.
    EXPECT_FALSE(t.OnMouseLeave(nullptr)); // the combo box's late leave is ignored
    EXPECT_FALSE(t.OnMouseMove(edit));
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(t.IsHover());

    EXPECT_TRUE(t.OnMouseLeave(edit));
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_TRUE(IsInvalidate(log.calls[0], control)) << "the control repaints, not the edit";
    EXPECT_FALSE(t.IsHover());
}

TEST_F(HoverTrackerTest, ComboLeaveBeforeEditFieldMoveGivesAnOffAndOnPair) {
    CHoverTracker t;
    t.Init(control, TRACK_INVALIDATE);
    TrackerCallLog log(&t);
    t.OnMouseMove(nullptr);
    log.clear();

    EXPECT_TRUE(t.OnMouseLeave(nullptr));
    EXPECT_FALSE(t.IsHover());
    overEdit();
    EXPECT_TRUE(t.OnMouseMove(edit));
    // One repaint for switching off, one for switching on, then the leave request. There is no
    // cancel, although the control is still stored as tracked, because hover is off and its
    // request has been used up.
    ASSERT_EQ(log.calls.size(), 3u);
    EXPECT_TRUE(IsInvalidate(log.calls[0], control));
    EXPECT_FALSE(log.calls[0].hoverAtCall);
    EXPECT_TRUE(IsInvalidate(log.calls[1], control));
    EXPECT_TRUE(log.calls[1].hoverAtCall);
    EXPECT_TRUE(IsLeaveRequest(log.calls[2], edit));
    // The same end state as the other order.
    EXPECT_TRUE(t.IsHover());
    EXPECT_EQ(t.m_hTracked, edit);
    EXPECT_EQ(LeaveTracked(), edit);
}

TEST_F(HoverTrackerTest, ToTheEditFieldAndBackKeepsHoverOn) {
    CHoverTracker t;
    t.Init(control, TRACK_INVALIDATE);
    TrackerCallLog log(&t);
    t.OnMouseMove(nullptr);
    overEdit();
    t.OnMouseMove(edit);
    // Drops the calls for entering and for the way to the child, so the counts below cover only
    // the way back and the final leave.
    log.clear();
    overControl();
    EXPECT_FALSE(t.OnMouseMove(nullptr));
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_TRUE(IsCancel(log.calls[0], edit));
    EXPECT_TRUE(IsLeaveRequest(log.calls[1], control));
    EXPECT_EQ(t.m_hTracked, control);
    EXPECT_FALSE(t.OnMouseLeave(edit));
    EXPECT_TRUE(t.IsHover());
    EXPECT_TRUE(t.OnMouseLeave(nullptr));
    EXPECT_EQ(log.count(TrackerCall::Invalidate), 1) << "only the final leave repaints";
}

TEST_F(HoverTrackerTest, FrameChangePaintSeesTheNewState) {
    CHoverTracker t;
    t.Init(control, TRACK_FRAMECHANGED);
    feed(t);
    t.OnMouseMove(nullptr);
    // The frame is recalculated during the request itself.
    ASSERT_FALSE(g_seen.empty());
    // SetWindowPos sends WM_NCCALCSIZE before it returns, so the window sees the tracker in the
    // middle of OnMouseMove. A state set after the request would be recorded here as still off.
    EXPECT_EQ(g_seen.front().msg, UINT(WM_NCCALCSIZE));
    EXPECT_EQ(g_seen.front().hwnd, control);
    EXPECT_TRUE(g_seen.front().hover);
    idle();
    // The loop would pass without looking at anything if the frame were never painted, so the test
    // also notes that at least one such message came.
    bool ncPaint = false;
    for (const Seen& s : g_seen)
        if (s.hwnd == control && s.msg == WM_NCPAINT) {
            ncPaint = true;
            EXPECT_TRUE(s.hover);
        }
    EXPECT_TRUE(ncPaint) << "the frame change repaints the frame";

    g_seen.clear();
    t.OnMouseLeave(nullptr);
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen.front().msg, UINT(WM_NCCALCSIZE));
    EXPECT_FALSE(g_seen.front().hover);
    idle();
    ncPaint = false;
    for (const Seen& s : g_seen)
        if (s.hwnd == control && s.msg == WM_NCPAINT) {
            ncPaint = true;
            EXPECT_FALSE(s.hover);
        }
    EXPECT_TRUE(ncPaint);
}

TEST_F(HoverTrackerTest, InvalidateRepaintSeesTheNewState) {
    CHoverTracker t;
    t.Init(control, TRACK_INVALIDATE);
    feed(t);
    t.OnMouseMove(nullptr);
    // Invalidating only marks the area; WM_PAINT comes when the queue is run. The test therefore
    // has to idle before it can look at the recorded state.
    EXPECT_TRUE(g_seen.empty()) << "an invalidation paints later";
    idle();
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen.back().msg, UINT(WM_PAINT));
    EXPECT_TRUE(g_seen.back().hover);
}

TEST_F(HoverTrackerTest, RealMouseEntersMovesAndLeaves) {
    CHoverTracker t;
    t.Init(control, TRACK_INVALIDATE);
    feed(t);
    TrackerCallLog log(&t);
    moveTo(20, 20); // over the top window
    EXPECT_TRUE(log.calls.empty());
    // (205, 85) is inside the control and clear of the child, which ends at x 180 and y 80.
    moveTo(55 + 150, 55 + 30); // the control, right of its child
    EXPECT_TRUE(t.IsHover());
    EXPECT_EQ(log.count(TrackerCall::Invalidate), 1);
    EXPECT_EQ(log.count(TrackerCall::Track), 1);
    moveTo(55 + 160, 55 + 31);
    moveTo(55 + 170, 55 + 32);
    // The two calls are the repaint and the leave request from entering; the moves to (215, 86)
    // and (225, 87) add none.
    EXPECT_EQ(log.calls.size(), 2u) << "moves over the tracked window make no calls";
    moveTo(300, 200); // back over the top window: the leave notification
    EXPECT_FALSE(t.IsHover());
    EXPECT_EQ(log.count(TrackerCall::Invalidate), 2);
    EXPECT_EQ(LeaveTracked(), nullptr);
}

TEST_F(HoverTrackerTest, RealMouseThroughTheFollowedChildStaysLit) {
    CHoverTracker t;
    t.Init(control, TRACK_INVALIDATE);
    feed(t);
    TrackerCallLog log(&t);
    moveTo(51 + 180, 51 + 20); // control
    moveTo(51 + 30, 51 + 15);  // its child
    EXPECT_TRUE(t.IsHover());
    EXPECT_EQ(t.m_hTracked, edit);
    EXPECT_EQ(LeaveTracked(), edit);
    moveTo(51 + 180, 51 + 20); // back onto the control
    EXPECT_TRUE(t.IsHover());
    EXPECT_EQ(t.m_hTracked, control);
    moveTo(51 + 30, 51 + 15);
    // (10, 290) lies over the top window, so the leave comes from the child, which is the tracked
    // window at that point.
    moveTo(10, 290); // out, from the child
    EXPECT_FALSE(t.IsHover());
    // One repaint on entering, one on leaving, plus an off-and-on pair for every time the
    // platform reported the control's leave before the child's move.
    const int repaints = log.count(TrackerCall::Invalidate);
    EXPECT_GE(repaints, 2);
    // Hover starts and ends off, so each switch on is paired with a switch off, and each switch
    // repaints once. An odd count would mean a lost or a doubled repaint.
    EXPECT_EQ(repaints % 2, 0);
}

// ---- IsInControlBar
// ------------------------------------------------------------------------------

namespace {

class TestBar : public CControlBar {
public:
    // CControlBar leaves this function pure virtual, so a bar that can be instantiated has to
    // define it.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

class InControlBarTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        host = CreateWindowExA(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 400,
                               300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(host);
    }
    // A framework object on a new child of parent.
    HWND childOf(HWND parent) {
        // Returns a bare handle. The caller attaches a CWnd to it when the test needs a framework
        // object, and a window used only as a parent gets none.
        return CreateWindowExA(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20,
                               parent, nullptr, nullptr, nullptr);
    }
    bool makeBar(TestBar& bar, DWORD barStyle = CBRS_TOP) {
        if (!bar.CreateEx(0, AfxRegisterWndClass(0), "bar", WS_CHILD | WS_VISIBLE,
                          CRect(0, 0, 300, 30), CWnd::FromHandle(host), 100))
            return false;
        // Set after creation, so that the case's own docked or floating style is in force whatever
        // CreateEx stored.
        bar.m_dwStyle = barStyle;
        return true;
    }

    HWND host = nullptr;
    // Never looked into by the test: only its address is kept, and every bar lets go of it
    // before its window goes.
    CWnd standInDockBar;
    // Good only for the null check that tells a placed bar from an unplaced one. It points at a
    // plain CWnd, so code that used it as a dock bar would read members that are not there.
    CDockBar* StandIn() { return reinterpret_cast<CDockBar*>(&standInDockBar); }
};

} // namespace

TEST_F(InControlBarTest, PlacedBarDockedOrFloatingIsTrue) {
    for (DWORD style : {DWORD(CBRS_TOP), DWORD(CBRS_TOP | CBRS_FLOATING)}) {
        TestBar bar;
        ASSERT_TRUE(makeBar(bar, style));
        CWnd control;
        ASSERT_TRUE(control.Attach(childOf(bar.m_hWnd)));
        // Being the child of a control bar is not enough: without a dock bar pointer the answer is
        // still false.
        EXPECT_FALSE(IsInControlBar(&control)) << "not yet placed in a dock bar";
        bar.m_pDockBar = StandIn();
        EXPECT_TRUE(IsInControlBar(&control)) << style;
        bar.m_pDockBar = nullptr; // asked afresh every time
        EXPECT_FALSE(IsInControlBar(&control));
        // The child goes first, through its own object; destroying the bar would take the child
        // window with it.
        control.DestroyWindow();
        bar.DestroyWindow();
    }
}

TEST_F(InControlBarTest, DialogPlainParentNoParentAndGrandchildAreFalse) {
    // "#32770" is the predefined window class of dialogs, so this parent is a real dialog window
    // and not a control bar.
    HWND dialog = CreateWindowExA(0, "#32770", "dialog", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100,
                                  host, nullptr, nullptr, nullptr);
    ASSERT_TRUE(dialog);
    CWnd inDialog;
    ASSERT_TRUE(inDialog.Attach(childOf(dialog)));
    EXPECT_FALSE(IsInControlBar(&inDialog));

    CWnd inPlainWindow;
    ASSERT_TRUE(inPlainWindow.Attach(childOf(host)));
    EXPECT_FALSE(IsInControlBar(&inPlainWindow));

    CWnd topLevel;
    // A popup created without an owner has no parent at all, so the function has to cope with
    // finding none.
    ASSERT_TRUE(topLevel.Attach(CreateWindowExA(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10,
                                                10, nullptr, nullptr, nullptr, nullptr)));
    EXPECT_FALSE(IsInControlBar(&topLevel));

    // Only the direct parent counts: a control inside a child of a placed bar is not in it.
    TestBar bar;
    ASSERT_TRUE(makeBar(bar));
    bar.m_pDockBar = StandIn();
    CWnd grandchild;
    // The window in the middle is a plain one. The placed bar is two levels up, and a search
    // through all ancestors would wrongly find it.
    ASSERT_TRUE(grandchild.Attach(childOf(childOf(bar.m_hWnd))));
    EXPECT_FALSE(IsInControlBar(&grandchild));

    EXPECT_FALSE(IsInControlBar(nullptr));
    // These windows go while their objects still exist, and the grandchild before the bar above
    // it.
    for (CWnd* w : {&inDialog, &inPlainWindow, &topLevel, &grandchild})
        w->DestroyWindow();
    bar.m_pDockBar = nullptr; // the stand-in is no dock bar to leave
    bar.DestroyWindow();
}
