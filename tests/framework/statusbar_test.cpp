// The framework's frame and status bar, and the flat status bar on them: panes, height, the
// one-pixel pane frames, indicators that follow the lock keys, prompts, command routing.
#include <gtest/gtest.h>

#include "controls/statusbar_quor.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/afxpriv.h"
#include "platform/fw/afxres.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/view.h"
#include "platform/fw/wnd_class.h"
#include "platform/win/comctl.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/runtime.h"

namespace {

// The tests build a real frame on an in-memory screen, put status bars in it, and judge them by
// pane data, window rectangles and the pixels that were painted. FrameTest starts the platform and
// owns the frame, while each test makes its bars as locals, so those are destructed before
// TearDown takes the frame away. Layout has to run before a height or pane rectangle is read, and
// pending paints before a pixel is. The last test brings its own frame and view, which record in
// two shared counters who handled a command.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        pl::InitPlatform(&backend);
        frame = new CFrameWnd; // frames delete themselves when their window goes
        // A system colour passed as a class brush is its index plus one, because index 0 would
        // otherwise look like no brush.
        LPCSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(frame->Create(cls, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
    }
    // The window has to go while the platform is still up. Destroying it also frees the frame,
    // hence no delete.
    void TearDown() override {
        if (IsWindow(frameHwnd())) frame->DestroyWindow();
        pl::ShutdownPlatform();
    }
    HWND frameHwnd() const { return frame ? frame->m_hWnd : nullptr; }
    template <class Bar> bool makeBar(Bar& bar, const UINT* ids, int count) {
        if (!bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)) return false;
        return bar.SetIndicators(ids, count) != FALSE;
    }
    // The frame's layout sizes the bar, so it runs first; a height read straight after
    // SetIndicators could be stale.
    int barHeight(CWnd& bar) {
        frame->RecalcLayout();
        CRect r;
        bar.GetWindowRect(&r);
        return r.Height();
    }
    COLORREF pixel(int x, int y) const { return pl::ScreenSurface().row(y)[x]; }
    // SB_GETTEXT is given no buffer length, so a pane's text must fit in 64 bytes with its NUL;
    // the longest expected here has 21 characters.
    CString paneText(CWnd& bar, int index) {
        char text[64] = {};
        ::SendMessageA(bar.m_hWnd, SB_GETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }

    // The screen is larger than the 600 by 400 frame at its origin, so every pane has pixels to
    // read.
    pl::HeadlessBackend backend{SIZE{800, 600}};
    CFrameWnd* frame = nullptr;
};

} // namespace

TEST_F(FrameTest, FlatIndicatorsAddNoBordersAndKeepEverythingElse) {
    CStatusBar plain;
    CStatusBarQuor flat;
    ASSERT_TRUE(makeBar(plain, kIndicators, 4));
    ASSERT_TRUE(makeBar(flat, kIndicators, 4));
    ASSERT_EQ(flat.GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        UINT id0, style0, id1, style1;
        int cx0, cx1;
        plain.GetPaneInfo(i, id0, style0, cx0);
        flat.GetPaneInfo(i, id1, style1, cx1);
        EXPECT_EQ(id1, id0);
        EXPECT_EQ(cx1, cx0);
        EXPECT_EQ(style1, style0 | SBPS_NOBORDERS) << "pane " << i;
        // Without this, the check above would also pass if the plain bar already had the flag.
        EXPECT_EQ(style0 & SBPS_NOBORDERS, 0u);
    }
    UINT id, style;
    int cx;
    flat.GetPaneInfo(0, id, style, cx);
    EXPECT_TRUE(style & SBPS_STRETCH);
    plain.DestroyWindow();
}

TEST_F(FrameTest, FlatBarIsAtLeastTwentyPixelsHigh) {
    CStatusBar plain;
    ASSERT_TRUE(makeBar(plain, kIndicators, 4));
    int plainHeight = barHeight(plain);
    // Only one bar may claim the bottom edge while the flat one is measured.
    plain.DestroyWindow();
    CStatusBarQuor flat;
    ASSERT_TRUE(makeBar(flat, kIndicators, 4));
    // A plain height of 18 gives 20, and one of 23 stays 23.
    EXPECT_EQ(barHeight(flat), std::max(20, plainHeight));
}

TEST_F(FrameTest, AFailingBaseSetupLeavesHeightAndPanesAlone) {
    CStatusBarQuor flat;
    ASSERT_TRUE(flat.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
    int before = barHeight(flat);
    const UINT bad[] = {ID_SEPARATOR, 12345}; // no string has this id
    EXPECT_FALSE(flat.SetIndicators(bad, 2));
    // The valid separator ahead of the bad id must not survive as a pane either.
    EXPECT_EQ(flat.GetCount(), 0);
    EXPECT_EQ(barHeight(flat), before);
    EXPECT_LT(before, 20); // the minimum height was never asked for
}

TEST_F(FrameTest, PanesAreFramedOnePixelInsideInTheShadowColour) {
    CStatusBarQuor flat;
    ASSERT_TRUE(makeBar(flat, kIndicators, 4));
    frame->RecalcLayout();
    pl::RunUntilIdle();
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    CRect bar;
    flat.GetWindowRect(&bar);
    for (int i = 0; i < flat.GetCount(); ++i) {
        CRect r;
        flat.GetItemRect(i, &r);
        // Pane rectangles are relative to the bar, but pixels are read in screen coordinates.
        r.OffsetRect(bar.left, bar.top);
        for (int y = r.top; y < r.bottom; ++y) {
            EXPECT_EQ(pixel(r.left, y), shadow) << "pane " << i << " left, y " << y;
            // The right and bottom edges are exclusive: a pane from 2 to 50 has its frame in
            // columns 2 and 49, and column 50 must already be free of it.
            EXPECT_EQ(pixel(r.right - 1, y), shadow) << "pane " << i << " right, y " << y;
        }
        for (int x = r.left; x < r.right; ++x) {
            EXPECT_EQ(pixel(x, r.top), shadow) << "pane " << i << " top, x " << x;
            EXPECT_EQ(pixel(x, r.bottom - 1), shadow) << "pane " << i << " bottom, x " << x;
        }
        EXPECT_NE(pixel(r.right, r.top + r.Height() / 2), shadow) << "just right of pane " << i;
    }
}

TEST_F(FrameTest, LockIndicatorsShowWhileTheirKeyIsOnAndPromptsReachThePane) {
    CStatusBarQuor flat;
    ASSERT_TRUE(makeBar(flat, kIndicators, 4));
    // Sending the idle update directly refreshes the indicators at once, without running the
    // message loop.
    auto update = [&] { flat.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0); };
    update();
    EXPECT_EQ(paneText(flat, 1), "");
    pl::InputEvent caps;
    caps.kind = pl::InputEvent::Kind::KeyDown;
    caps.vk = VK_CAPITAL;
    pl::InjectInput(caps);
    // The lock toggles on the press and must stay on after the release.
    caps.kind = pl::InputEvent::Kind::KeyUp;
    pl::InjectInput(caps);
    update();
    EXPECT_EQ(paneText(flat, 1), "CAP");
    EXPECT_EQ(paneText(flat, 2), "");
    EXPECT_EQ(paneText(flat, 3), "");

    frame->SetMessageText(ID_FILE_NEW);
    EXPECT_EQ(paneText(flat, 0), "Create a new document");
    frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(paneText(flat, 0), "Ready");
}

namespace {

int g_viewHits, g_frameHits;

class RoutingView : public CView {
public:
    void OnNew() { ++g_viewHits; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RoutingView, CView)
ON_COMMAND(ID_FILE_NEW, &RoutingView::OnNew)
END_MESSAGE_MAP()

class RoutingFrame : public CFrameWnd {
public:
    void OnNew() { ++g_frameHits; }
    // The view has no entry for this command, so a hit here shows the fallback to the frame.
    void OnOpen() { ++g_frameHits; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RoutingFrame, CFrameWnd)
ON_COMMAND(ID_FILE_NEW, &RoutingFrame::OnNew)
ON_COMMAND(ID_FILE_OPEN, &RoutingFrame::OnOpen)
END_MESSAGE_MAP()

} // namespace

TEST_F(FrameTest, CommandsGoToTheActiveViewBeforeTheFrame) {
    // The counters outlive a test, so a repeated run needs them cleared.
    g_viewHits = g_frameHits = 0;
    auto* routing = new RoutingFrame;
    LPCSTR cls = AfxRegisterWndClass(0);
    ASSERT_TRUE(routing->Create(cls, "Routing", WS_OVERLAPPEDWINDOW));
    auto* view = new RoutingView; // views delete themselves when their window goes
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), routing, AFX_IDW_PANE_FIRST));
    routing->SetActiveView(view, FALSE);
    routing->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    EXPECT_EQ(g_viewHits, 1);
    EXPECT_EQ(g_frameHits, 0); // handled in the view, so it never reached the frame
    routing->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    EXPECT_EQ(g_frameHits, 1);
    // The view deletes itself during the destruction below, so the frame must not still hold it as
    // active.
    routing->SetActiveView(nullptr, FALSE);
    routing->DestroyWindow();
}
