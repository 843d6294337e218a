// CPopup::Display: where the panel goes on a small screen, its size for each border style, the
// control borrowed and shown, and every way a showing fails with the object released once.
#include "draw/color_model.h"
#include "platform/win/gdi/syscolors.h"
#include "popup_fixture.h"

namespace {

// The anchor border adds nothing to the size: the outline stays one pixel wide on each side, as
// with WS_BORDER alone.
constexpr DWORD kPanelStyle = WS_BORDER | PPS_ANCHORBORDER;

// The caller must not delete the result. A shown panel deletes itself after Close, and a failed
// Display has already released it.
CountedPopup* NewPopup() {
    return new CountedPopup;
}

TEST_F(PopupTest, PlacementKeepsThePanelOnTheScreen) {
    // The screen is 640 x 480; with WS_BORDER the panel is the control plus 2 each way.
    struct Case {
        const char* what;
        SIZE control;
        // The panel starts at the anchor's left and bottom. If it would cross the right edge it is
        // aligned to the anchor's right: 630 - 102 = 528. If the anchor itself passes the edge,
        // the screen's width counts instead: 640 - 102 = 538. A negative result becomes 0.
        RECT anchor;
        // A control of 100 by 50 makes a panel of 102 by 52. Under an anchor ending at 460 it
        // would reach 512, past 480, so it goes above: 440 - 52 = 388. With the anchor's top at 30
        // that gives -22, hence 0. Ending at exactly 428 + 52 = 480 still fits.
        POINT expected;
    } cases[] = {
        {"below, left edges together", {100, 50}, {10, 10, 40, 30}, {10, 30}},
        {"near the right edge: right edges together", {100, 50}, {600, 10, 630, 30}, {528, 30}},
        {"anchor past the right edge: ends at the screen's edge",
         {100, 50},
         {560, 10, 700, 30},
         {538, 30}},
        {"ends exactly at the right edge: not moved", {100, 50}, {538, 10, 560, 30}, {538, 30}},
        {"near the bottom: above the anchor", {100, 50}, {10, 440, 40, 460}, {10, 388}},
        {"ends exactly at the bottom: not moved", {100, 50}, {10, 400, 40, 428}, {10, 428}},
        {"no room above either: top at 0, over the anchor", {100, 50}, {10, 30, 40, 470}, {10, 0}},
        {"anchor left of the screen: pushed to 0", {100, 50}, {-30, 10, 20, 30}, {0, 30}},
        {"wider than the screen: starts at 0", {660, 50}, {100, 10, 130, 30}, {0, 30}},
        {"corner: right-aligned and above", {100, 50}, {600, 440, 630, 460}, {528, 388}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd& ctl = control(c.control.cx, c.control.cy);
        CountedPopup* popup = NewPopup();
        ASSERT_TRUE(popup->Display(&ctl, frame, c.anchor, nullptr, kPanelStyle));
        CRect wr;
        popup->GetWindowRect(&wr);
        EXPECT_EQ(wr.left, c.expected.x);
        EXPECT_EQ(wr.top, c.expected.y);
        EXPECT_EQ(wr.Width(), c.control.cx + 2);
        EXPECT_EQ(wr.Height(), c.control.cy + 2);
        popup->Close(true, false);
        pump();
        EXPECT_EQ(PopupDeletions(), 1);
        // The next round again expects exactly one deletion.
        PopupDeletions() = 0;
        // Frees the shared CWnd so that control() can create the next size in it.
        plain.DestroyWindow();
    }
}

TEST_F(PopupTest, TheBorderStyleDecidesTheSizeAndWhereTheControlSits) {
    struct Case {
        DWORD style;
        // For WS_DLGFRAME the 8 is made of a 3-pixel frame and a 1-pixel client margin on each of
        // the two sides.
        int grow;      // on the panel's width and height
        POINT control; // in the panel's client area
    } cases[] = {
        {WS_BORDER, 2, {0, 0}},
        {WS_BORDER | PPS_ANCHORBORDER, 2, {0, 0}},
        {WS_DLGFRAME, 8, {1, 1}},
        {0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        CWnd& ctl = control(100, 50);
        CountedPopup* popup = NewPopup();
        ASSERT_TRUE(popup->Display(&ctl, frame, RECT{50, 50, 80, 70}, nullptr, c.style));
        CRect wr, cr;
        popup->GetWindowRect(&wr);
        EXPECT_EQ(wr.Width(), 100 + c.grow);
        EXPECT_EQ(wr.Height(), 50 + c.grow);
        EXPECT_EQ(wr.top, 70);
        ctl.GetWindowRect(&cr);
        // Turns the screen rectangle into the panel's client coordinates, so the border is left
        // out and a control at the client corner reads (0, 0).
        popup->ScreenToClient(&cr);
        EXPECT_EQ(cr.left, c.control.x);
        EXPECT_EQ(cr.top, c.control.y);
        EXPECT_EQ(cr.Width(), 100) << "the control keeps its size";
        popup->Close(true, false);
        pump();
        plain.DestroyWindow();
    }
}

TEST_F(PopupTest, AShowingBorrowsTheControlAndTellsTheClientInOrder) {
    CWnd& ctl = control();
    RecordingClient client;
    CountedPopup* popup = NewPopup();
    ASSERT_TRUE(popup->Display(&ctl, frame, RECT{50, 50, 80, 70}, &client, kPanelStyle));
    EXPECT_EQ(client.calls, (std::vector<std::string>{"init", "show"}));
    EXPECT_EQ(ctl.GetParent()->m_hWnd, popup->m_hWnd);
    // The former parent is remembered here because closing has to hand the control back to it.
    EXPECT_EQ(popup->m_hWndOldParent, frame->m_hWnd);
    EXPECT_TRUE(ctl.IsWindowVisible());
    EXPECT_EQ(GetActiveWindow(), popup->m_hWnd) << "SW_SHOW activates the panel";
    DWORD style = popup->GetStyle();
    EXPECT_EQ(style & (WS_POPUP | WS_BORDER | PPS_ANCHORBORDER | MFS_SYNCACTIVE),
              DWORD(WS_POPUP | WS_BORDER | PPS_ANCHORBORDER | MFS_SYNCACTIVE));
    EXPECT_EQ(::GetWindow(popup->m_hWnd, GW_OWNER), frame->m_hWnd);
    EXPECT_TRUE(popup->m_nFlags & WF_TOOLTIPS) << "tool tips are on";
    // -1 is the framework's answer for no tool at a point. It must hold at the corner, inside the
    // control and outside the panel alike, so the panel itself never offers a tip.
    for (POINT pt : {POINT{0, 0}, POINT{50, 20}, POINT{-5, 300}})
        EXPECT_EQ(popup->OnToolHitTest(CPoint(pt.x, pt.y), nullptr), -1);
    EXPECT_EQ(popup->m_rcCaller, CRect(50, 50, 80, 70));
    popup->Close(true, false);
    pump();
    EXPECT_EQ(PopupDeletions(), 1);
}

TEST_F(PopupTest, WithoutACallerTheActivationIsNotSynchronised) {
    CWnd& ctl = control();
    CountedPopup* popup = NewPopup();
    ASSERT_TRUE(popup->Display(&ctl, nullptr, RECT{50, 50, 80, 70}, nullptr, kPanelStyle));
    // Activation can be synchronised with an owner, and without a caller there is none, so the
    // style bit must be missing.
    EXPECT_FALSE(popup->GetStyle() & MFS_SYNCACTIVE);
    // The second argument asks for the focus to go to the caller. The control still comes from the
    // frame, so the checks below make sure its old parent is not taken for a caller.
    popup->Close(false, true); // no caller to give the focus to
    EXPECT_NE(::GetFocus(), frame->m_hWnd);
    EXPECT_NE(::GetFocus(), view->m_hWnd);
    pump();
    EXPECT_EQ(PopupDeletions(), 1);
}

TEST_F(PopupTest, FailedShowingsReleaseTheObjectOnceAndLeaveNothingBehind) {
    // Listed in the order the calls reveal. A missing control stops the showing before the client
    // is asked, so nothing is recorded; the other failures come at or after OnInit and leave
    // "init" alone.
    enum How { NullControl, ClientRefuses, ZeroWidth, ZeroHeight, CreationFails };
    struct Case {
        How how;
        const char* what;
        std::vector<std::string> calls;
    } cases[] = {
        {NullControl, "no control", {}},
        {ClientRefuses, "the client declines", {"init"}},
        {ZeroWidth, "a control of no width", {"init"}},
        {ZeroHeight, "a control of no height", {"init"}},
        {CreationFails, "the window cannot be made", {"init"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PopupDeletions() = 0;
        RecordingClient client;
        client.initAnswer = c.how != ClientRefuses;
        // Stays null in the first round, which is why the checks on the control and its
        // destruction below are conditional.
        CWnd* ctl = nullptr;
        if (c.how != NullControl)
            ctl = &control(c.how == ZeroWidth ? 0 : 100, c.how == ZeroHeight ? 0 : 50);
        CountedPopup* popup = NewPopup();
        // Makes the popup's PreCreateWindow return FALSE, so window creation fails after the
        // client has agreed.
        popup->m_bRefuseCreate = c.how == CreationFails;
        EXPECT_FALSE(popup->Display(ctl, frame, RECT{50, 50, 80, 70}, &client, kPanelStyle));
        // Already 1 before any pump: a failed Display releases the object itself, and popup must
        // not be touched from here on.
        EXPECT_EQ(PopupDeletions(), 1);
        EXPECT_EQ(client.calls, c.calls) << "no OnShow, no OnHide";
        EXPECT_EQ(popupWindows(), 0);
        if (ctl) {
            EXPECT_EQ(ctl->GetParent()->m_hWnd, frame->m_hWnd) << "the control stays home";
            EXPECT_FALSE(ctl->IsWindowVisible());
        }
        // Handles whatever the failed showing may have posted; a destroy message left behind would
        // show up as a second deletion or worse.
        pump();
        EXPECT_EQ(PopupDeletions(), 1);
        if (ctl) plain.DestroyWindow();
    }
}

// The border drawn over the standard one: light over the anchor's width on the edge that touches
// it, shadow-coloured elsewhere.
class BorderTest : public PopupTest {
protected:
    // Worked out from the current button face with the same call at each check, so the expected
    // colour follows the system colours.
    COLORREF light() const { return AdjustLumSat(GetSysColor(COLOR_BTNFACE), 20, 0); }
    COLORREF shadow() const { return GetSysColor(COLOR_BTNSHADOW); }
    // Checks one edge of the panel at screen row y from x0 for W pixels, open from x0 + 1 to
    // x0 + a - 2.
    void expectEdge(int x0, int y, int W, int a) {
        for (int i = 0; i < W; ++i) {
            // With an anchor 30 wide and a panel 102 wide, columns 1 to 28 are light, while column
            // 0 and columns 29 to 101 are shadow.
            bool open = i >= 1 && i <= a - 2;
            EXPECT_EQ(pixel(x0 + i, y), open ? light() : shadow()) << "column " << i;
        }
    }
    void expectClosedEdge(int x0, int y, int W) {
        for (int i = 0; i < W; ++i)
            EXPECT_EQ(pixel(x0 + i, y), shadow()) << "column " << i;
    }
    void expectSide(int x, int y0, int H) {
        for (int j = 0; j < H; ++j)
            EXPECT_EQ(pixel(x, y0 + j), shadow()) << "row " << j;
    }
};

TEST_F(BorderTest, BelowTheAnchorTheTopEdgeIsOpenOverTheAnchorsWidth) {
    CWnd& ctl = control(100, 50);
    CountedPopup* popup = NewPopup();
    ASSERT_TRUE(popup->Display(&ctl, frame, RECT{40, 40, 70, 60}, nullptr, kPanelStyle));
    // The border is painted in answer to queued messages, so the pixels mean nothing before this.
    pump();
    CRect wr;
    popup->GetWindowRect(&wr);
    ASSERT_EQ(wr.top, 60);
    expectEdge(wr.left, wr.top, wr.Width(), 30);
    expectClosedEdge(wr.left, wr.bottom - 1, wr.Width());
    expectSide(wr.left, wr.top + 1, wr.Height() - 1);
    expectSide(wr.right - 1, wr.top, wr.Height());
    // The destroy message posted here is handled by the pump in TearDown.
    popup->Close(true, false);
}

TEST_F(BorderTest, AboveTheAnchorTheBottomEdgeIsOpen) {
    CWnd& ctl = control(100, 50);
    CountedPopup* popup = NewPopup();
    // Below the anchor the panel would end at 460 + 52 = 512, past the screen's 480, so it sits
    // above with its bottom edge at 440 and that edge is the one touching the anchor.
    ASSERT_TRUE(popup->Display(&ctl, frame, RECT{40, 440, 90, 460}, nullptr, kPanelStyle));
    pump();
    CRect wr;
    popup->GetWindowRect(&wr);
    ASSERT_EQ(wr.bottom, 440);
    // The anchor is 50 wide, so the light run covers columns 1 to 48.
    expectEdge(wr.left, wr.bottom - 1, wr.Width(), 50);
    expectClosedEdge(wr.left, wr.top, wr.Width());
    expectSide(wr.left, wr.top, wr.Height());
    expectSide(wr.right - 1, wr.top, wr.Height());
    popup->Close(true, false);
}

TEST_F(BorderTest, TheOpenSegmentIsMeasuredFromThePanelsLeftEdgeWhenMovedLeft) {
    CWnd& ctl = control(100, 50);
    CountedPopup* popup = NewPopup();
    // Right-aligned with an anchor near the screen's right edge: the panel starts 70 pixels left
    // of the anchor, yet the open part still runs from its own column 1.
    ASSERT_TRUE(popup->Display(&ctl, frame, RECT{600, 40, 630, 60}, nullptr, kPanelStyle));
    pump();
    CRect wr;
    popup->GetWindowRect(&wr);
    // The anchor's right edge less the panel's width: 630 - 102.
    ASSERT_EQ(wr.left, 528);
    ASSERT_EQ(wr.top, 60);
    expectEdge(wr.left, wr.top, wr.Width(), 30);
    popup->Close(true, false);
}

TEST_F(BorderTest, WithoutTheAnchorStyleTheStandardBorderStays) {
    CWnd& ctl = control(100, 50);
    CountedPopup* popup = NewPopup();
    ASSERT_TRUE(popup->Display(&ctl, frame, RECT{40, 40, 70, 60}, nullptr, WS_BORDER));
    pump();
    CRect wr;
    popup->GetWindowRect(&wr);
    // Columns 1 to 28 are the ones that would be light for this 30-pixel anchor if the anchor
    // border were drawn.
    for (int i = 1; i <= 28; ++i)
        EXPECT_NE(pixel(wr.left + i, wr.top), light()) << "column " << i;
    popup->Close(true, false);
}

TEST_F(BorderTest, TheClientAreaIsFilledWithTheButtonFace) {
    CWnd& ctl = control(100, 50);
    CountedPopup* popup = NewPopup();
    // With WS_DLGFRAME the control sits at (1, 1), so the panel's own background shows around it.
    ASSERT_TRUE(popup->Display(&ctl, frame, RECT{40, 40, 70, 60}, nullptr, WS_DLGFRAME));
    // Forces a repaint so that the background is drawn again with the control in place.
    popup->Invalidate();
    pump();
    CRect cr;
    popup->GetClientRect(&cr);
    popup->ClientToScreen(&cr);
    // The client area is 102 by 52 and the control covers 100 by 50 from (1, 1), so (0, 0) and
    // (101, 51) lie in the bare margin.
    EXPECT_EQ(pixel(cr.left, cr.top), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(pixel(cr.right - 1, cr.bottom - 1), GetSysColor(COLOR_BTNFACE));
    popup->Close(true, false);
}

} // namespace
