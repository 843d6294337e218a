// Docking: the dock bars of a frame, the default side, rows, the vertical layout down a side,
// floating in a tool window, dragging by the gripper with the mouse (outline, drop, Esc), the
// tool window's caption (drag, double-click back, close hides) and the idle update of floats.
#include "platform/fw/afxpriv.h"
#include "platform/fw/minidockframe.h"
#include "tests/docking/dock_fixture.h"

namespace {

const UINT kSideIds[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                         AFX_IDW_DOCKBAR_RIGHT};

// Keeps only the bits that docking changes: side, borders and floating. The gripper and other
// style bits drop out, so a test can compare the result with a plain CBRS_TOP or CBRS_LEFT.
DWORD Placement(const CControlBar& bar) {
    return bar.m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOATING);
}

// A copy of the screen's pixels.
std::vector<COLORREF> Screen() {
    return pl::ScreenSurface().pixels;
}

COLORREF At(int x, int y) {
    // The point is not checked, so it must lie on the 800 x 600 screen.
    return pl::ScreenSurface().row(y)[x];
}

} // namespace

TEST_F(DockTest, EnableDockingMakesADockBarForEachSideAskedFor) {
    makeFrame(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT);
    EXPECT_NE(dockBar(AFX_IDW_DOCKBAR_TOP), nullptr);
    EXPECT_NE(dockBar(AFX_IDW_DOCKBAR_LEFT), nullptr);
    EXPECT_EQ(dockBar(AFX_IDW_DOCKBAR_BOTTOM), nullptr);
    EXPECT_EQ(dockBar(AFX_IDW_DOCKBAR_RIGHT), nullptr);
    frame->EnableDocking(CBRS_ALIGN_ANY); // again, with more sides: one dock bar a side still
    for (UINT id : kSideIds) {
        CDockBar* pDock = dockBar(id);
        ASSERT_NE(pDock, nullptr) << std::hex << id;
        EXPECT_EQ(pDock->GetParent(), frame);
        EXPECT_EQ(static_cast<UINT>(pDock->GetDlgCtrlID()), id);
        EXPECT_FALSE(pDock->m_bFloating);
        EXPECT_EQ(pDock->m_dwStyle & CBRS_ALIGN_ANY, AfxDockBarAlign(id));
    }
    // Looking a dock bar up by its id yields one bar however many share that id, so the second
    // EnableDocking could add duplicates unseen. Counting the frame's whole list shows that top
    // and left were kept and just the two missing sides were added.
    int count = 0;
    for (CControlBar* pBar : frame->GetControlBars())
        count += pBar->IsKindOf(RUNTIME_CLASS(CDockBar)) ? 1 : 0;
    EXPECT_EQ(count, 4);
    EXPECT_EQ(frame->m_pFloatingFrameClass, RUNTIME_CLASS(CMiniDockFrameWnd));
}

TEST_F(DockTest, FirstRunBarAtTheTopStatusBarAtTheBottom) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    CDockBar* top = dockBar(AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(bar.m_pDockBar, top);
    EXPECT_EQ(bar.GetParent(), top);
    EXPECT_EQ(bar.GetOwner(), frame);
    EXPECT_EQ(bar.GetDockingFrame(), frame);
    EXPECT_EQ(Placement(bar), static_cast<DWORD>(CBRS_TOP));
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(bar.m_dwStyle & CBRS_GRIPPER, static_cast<DWORD>(CBRS_GRIPPER)) << "other bits stay";
    CRect client = clientOnScreen();
    EXPECT_EQ(screenRect(bar), CRect(client.TopLeft(), CTestBar::kHorz));
    EXPECT_EQ(screenRect(*top), CRect(client.left, client.top, client.right, client.top + 24));
    CRect sb = screenRect(*status);
    EXPECT_EQ(sb.bottom, client.bottom);
    EXPECT_EQ(sb.left, client.left);
    EXPECT_EQ(sb.right, client.right);
    CRect left = paneRect();
    // The bar's 24 pixels come off the top and the status bar's height off the bottom. The left
    // dock bar is empty and takes no width, so the pane still starts at 0.
    EXPECT_EQ(left.top, 24);
    EXPECT_EQ(left.left, 0);
    EXPECT_EQ(left.bottom, client.Height() - sb.Height());
    EXPECT_EQ(frame->GetControlBar(AFX_IDW_TOOLBAR), &bar);
}

TEST_F(DockTest, TheDefaultSideIsTheFirstTheBarAllows) {
    struct Case {
        DWORD barStyle, dockStyle, frameSides;
        UINT side;
    };
    // The bar's own side is taken if both the bar and the frame allow it; otherwise the first side
    // both allow, with top before bottom and bottom before right. In the fifth case the bar asks
    // for the top but may use only right and bottom, so it goes to the bottom. A bar with no side
    // of its own starts the search at the top.
    const Case cases[] = {
        {CBRS_TOP, CBRS_ALIGN_ANY, CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_TOP},
        {CBRS_BOTTOM, CBRS_ALIGN_ANY, CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_BOTTOM},
        {CBRS_RIGHT, CBRS_ALIGN_ANY, CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_RIGHT},
        {CBRS_TOP, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_LEFT},
        {CBRS_TOP, CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM, CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_BOTTOM},
        {CBRS_TOP, CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_LEFT},
        {CBRS_LEFT, CBRS_ALIGN_ANY, CBRS_ALIGN_TOP | CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_TOP},
        {CBRS_NOALIGN, CBRS_ALIGN_ANY, CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_TOP},
    };
    for (const Case& c : cases) {
        makeFrame(c.frameSides);
        CTestBar& bar = addBar(AFX_IDW_TOOLBAR, WS_CHILD | WS_VISIBLE | c.barStyle, c.dockStyle);
        ASSERT_NE(bar.m_pDockBar, nullptr) << std::hex << c.barStyle << " " << c.dockStyle;
        EXPECT_EQ(static_cast<UINT>(bar.m_pDockBar->GetDlgCtrlID()), c.side)
            << std::hex << "style " << c.barStyle << " docks " << c.dockStyle << " frame "
            << c.frameSides;
        destroyFrame();
        // Each case needs a new frame, since sides once enabled stay enabled. destroyFrame drops
        // the bars but not their specs, which would otherwise pile up from case to case.
        specs.clear();
    }
}

TEST_F(DockTest, ADockedBarTakesItsSidesBorderAndLayout) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    CRect client = clientOnScreen();
    int statusHeight = screenRect(*status).Height();
    struct Case {
        UINT side;
        DWORD placement;
        DWORD mode;
        SIZE size;
        CRect pane; // what the bar leaves of the client area
    };
    // The area the docked bar and the pane share: the client area without the status bar, which
    // keeps the full width at the bottom whichever side the bar is on.
    const int w = client.Width(), h = client.Height() - statusHeight;
    // A standing bar is 24 wide, so on the left the pane begins at x = 24, and on the right it
    // ends at w - 24; its height stays h although the bar is only 120 tall, because the dock bar
    // takes the whole column. The top comes last because the checks after the loop expect the bar
    // to be lying there.
    const Case cases[] = {
        {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT, LM_VERTDOCK, CTestBar::kVert, CRect(24, 0, w, h)},
        {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT, LM_VERTDOCK, CTestBar::kVert, CRect(0, 0, w - 24, h)},
        {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM, LM_HORZDOCK, CTestBar::kHorz, CRect(0, 0, w, h - 24)},
        {AFX_IDW_DOCKBAR_TOP, CBRS_TOP, LM_HORZDOCK, CTestBar::kHorz, CRect(0, 24, w, h)},
    };
    for (const Case& c : cases) {
        // Emptied so that the last mode read below comes from this docking and not from the case
        // before.
        bar.modes.clear();
        frame->DockControlBar(&bar, c.side);
        EXPECT_EQ(bar.m_pDockBar, dockBar(c.side)) << std::hex << c.side;
        EXPECT_EQ(Placement(bar), c.placement) << std::hex << c.side;
        ASSERT_FALSE(bar.modes.empty());
        EXPECT_TRUE(bar.modes.back() & c.mode)
            << std::hex << c.side << " mode " << bar.modes.back();
        EXPECT_TRUE(bar.modes.back() & LM_COMMIT) << "the placing pass commits the layout";
        EXPECT_EQ(screenRect(bar).Size(), CSize(c.size)) << std::hex << c.side;
        EXPECT_EQ(paneRect(), c.pane) << std::hex << c.side;
    }
    EXPECT_TRUE(bar.IsHorz());
    // Docked where it is not allowed, or on a side the frame has no dock bar for: nothing moves.
    bar.EnableDocking(CBRS_ALIGN_TOP);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_FLOAT);
    frame->DockControlBar(&bar, 0x1234u);
    EXPECT_EQ(bar.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_TOP));
}

TEST_F(DockTest, BarsShareRowsByTheRectangleTheyAreDockedWith) {
    makeFrame();
    CTestBar& a = addBar(AFX_IDW_TOOLBAR);
    CTestBar& b = addBar(kBarB);
    CRect client = clientOnScreen();
    // Without a rectangle each bar has a row of its own.
    EXPECT_EQ(screenRect(a).top, client.top);
    EXPECT_EQ(screenRect(b).top, client.top + 24);
    EXPECT_EQ(paneRect().top, 48);
    struct Case {
        CRect drop; // b's outline, client coordinates of the frame
        CPoint aAt, bAt;
    };
    // Positions are relative to the client area, with a at 0 to 200 in the first row. A drop at x
    // = 300 keeps its x and snaps from y = 2 to the row's top. A drop at x = 100 overlaps a, so b
    // is pushed along to 200. A new first row moves a down by b's 24 pixels, while a new last row
    // starts at 24 and keeps the dropped x of 50.
    const Case cases[] = {
        {CRect(300, 2, 500, 26), CPoint(0, 0), CPoint(300, 0)}, // into a's row, to the right
        {CRect(100, 0, 300, 24), CPoint(0, 0), CPoint(200, 0)}, // over a: it goes after a
        {CRect(0, -20, 200, 4), CPoint(0, 24), CPoint(0, 0)},   // above the row: a new first row
        {CRect(50, 30, 250, 54), CPoint(0, 0), CPoint(50, 24)}, // below the rows: a new last row
    };
    for (const Case& c : cases) {
        // Docking without a rectangle gives a bar its own row after the others. Whatever the
        // previous case left, the last two calls put a in the first row and b in the second.
        frame->DockControlBar(&b, AFX_IDW_DOCKBAR_TOP); // start from two rows
        frame->DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
        frame->DockControlBar(&b, AFX_IDW_DOCKBAR_TOP);
        CRect drop = c.drop;
        drop.OffsetRect(client.left, client.top);
        frame->DockControlBar(&b, AFX_IDW_DOCKBAR_TOP, &drop);
        EXPECT_EQ(screenRect(a).TopLeft(), CPoint(client.left + c.aAt.x, client.top + c.aAt.y))
            << drop.left;
        EXPECT_EQ(screenRect(b).TopLeft(), CPoint(client.left + c.bAt.x, client.top + c.bAt.y))
            << drop.left;
    }
    // A bar pushed past the end of its row moves back inside.
    CRect far(client.right - 50, client.top, client.right + 150, client.top + 24);
    // The rectangle starts 50 pixels before the right edge and is 200 wide, so 150 would stick out
    // and the bar shifts left by that much. Its height on the screen is that of the top side, yet
    // the id decides, and b goes to the bottom, where no other bar could be what moves it.
    frame->DockControlBar(&b, AFX_IDW_DOCKBAR_BOTTOM, &far);
    EXPECT_EQ(screenRect(b).right, client.right);
}

TEST_F(DockTest, FloatingPutsTheBarInAnOwnedToolWindow) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    frame->FloatControlBar(&bar, CPoint(300, 200));
    idle();
    CWnd* pFloat = floatFrameOf(bar);
    ASSERT_NE(pFloat, nullptr);
    EXPECT_TRUE(pFloat->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_EQ(static_cast<UINT>(bar.m_pDockBar->GetDlgCtrlID()),
              static_cast<UINT>(AFX_IDW_DOCKBAR_FLOAT));
    // There are two levels here: the bar is a child of a floating dock bar, and that dock bar is a
    // child of the tool window. floatFrameOf climbs the same two steps.
    EXPECT_EQ(bar.GetParent(), bar.m_pDockBar);
    EXPECT_TRUE(bar.IsFloating());
    // A floating bar carries the top alignment as well, so the side bits alone cannot tell it from
    // a bar docked at the top; CBRS_FLOATING has to be looked at.
    EXPECT_EQ(Placement(bar), static_cast<DWORD>(CBRS_FLOATING | CBRS_ALIGN_TOP));
    EXPECT_EQ(bar.GetOwner(), frame) << "commands still go to the frame";
    DWORD style = pFloat->GetStyle();
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU),
              static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_TRUE(pFloat->GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_EQ(::GetWindow(pFloat->m_hWnd, GW_OWNER), frame->m_hWnd);
    EXPECT_EQ(screenRect(*pFloat).TopLeft(), CPoint(300, 200));
    CRect inside;
    pFloat->GetClientRect(&inside);
    // The given point is the outer corner of the tool window, but the bar's floating size of 180 x
    // 22 is that of the client area. The caption and borders come on top of it.
    EXPECT_EQ(inside.Size(), CSize(CTestBar::kFloat));
    EXPECT_EQ(screenRect(bar).Size(), CSize(CTestBar::kFloat));
    char title[64] = {};
    pFloat->GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "Test bar");
    EXPECT_EQ(paneRect().top, 0) << "the top side is empty now";
    // Floating again moves the same window.
    frame->FloatControlBar(&bar, CPoint(100, 120));
    EXPECT_EQ(floatFrameOf(bar), pFloat);
    EXPECT_EQ(screenRect(*pFloat).TopLeft(), CPoint(100, 120));
    // Docked again, the tool window goes once the program is idle.
    HWND hFloat = pFloat->m_hWnd;
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
    // Docking hides the tool window at once, but it is destroyed only when the loop goes idle.
    // After that pFloat must not be used, which is why the handle was saved while the window still
    // stood.
    EXPECT_FALSE(::IsWindowVisible(hFloat));
    idle();
    EXPECT_FALSE(::IsWindow(hFloat));
    EXPECT_EQ(Placement(bar), static_cast<DWORD>(CBRS_BOTTOM));
}

TEST_F(DockTest, DraggingTheGripperToTheLeftSideDocksTheBarThereStanding) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    CRect client = clientOnScreen();
    // No bar is docked on the left, so that dock bar has no width to be hit. What catches the drop
    // 6 pixels inside the edge is the zone of kDockZone pixels that an empty side still claims.
    drag(gripperOf(bar), CPoint(client.left + 6, client.CenterPoint().y));
    EXPECT_EQ(bar.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(Placement(bar), static_cast<DWORD>(CBRS_LEFT));
    EXPECT_EQ(screenRect(bar).Size(), CSize(CTestBar::kVert));
    EXPECT_EQ(screenRect(bar).left, client.left);
    EXPECT_EQ(paneRect().left, 24);
    EXPECT_EQ(paneRect().top, 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr) << "the drag let go of the mouse";
    // And back to the top, by the gripper that now stands at the bar's top.
    drag(gripperOf(bar), CPoint(client.CenterPoint().x, client.top + 5));
    EXPECT_EQ(bar.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(screenRect(bar).Size(), CSize(CTestBar::kHorz));
}

TEST_F(DockTest, DraggingToTheSidesDropAreasTable) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    CRect client = clientOnScreen();
    CRect sb = screenRect(*status);
    struct Case {
        POINT to;
        UINT side; // 0: floats
    };
    // The bottom zone ends at the status bar and not at the client area's edge, so that drop is
    // measured from sb.top. The two drops around kDockZone bracket its width: one pixel short of
    // it docks on the left, 30 past it floats.
    const Case cases[] = {
        {{client.right - 4, client.CenterPoint().y}, AFX_IDW_DOCKBAR_RIGHT},
        {{client.CenterPoint().x, sb.top - 3}, AFX_IDW_DOCKBAR_BOTTOM},
        {{client.left + CDockContext::kDockZone - 1, client.top + 100}, AFX_IDW_DOCKBAR_LEFT},
        {{client.left + CDockContext::kDockZone + 30, client.top + 100}, 0},
        {{client.CenterPoint().x, client.CenterPoint().y}, 0},
        {{client.CenterPoint().x, client.top + 2}, AFX_IDW_DOCKBAR_TOP},
        {{5, 5}, 0}, // outside the frame
    };
    // The cases run on one bar, each drag starting where the one before left it. After a drop that
    // floats, the bar is docked at the top again so that the next drag has a docked gripper to
    // start from.
    for (const Case& c : cases) {
        drag(gripperOf(bar), c.to);
        if (c.side) {
            EXPECT_EQ(bar.m_pDockBar, dockBar(c.side)) << c.to.x << "," << c.to.y;
        } else {
            EXPECT_TRUE(bar.IsFloating()) << c.to.x << "," << c.to.y;
            frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
            idle();
        }
    }
}

TEST_F(DockTest, DroppedInTheOpenTheBarFloatsWhereTheOutlineWas) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    POINT grip = gripperOf(bar);
    // The cursor keeps its place within the bar during the drag. Held at (3, 12) in the 200 x 24
    // bar and dropped at (400, 300), the tool window's corner comes to (397, 288).
    CPoint grab(grip.x - screenRect(bar).left, grip.y - screenRect(bar).top);
    drag(grip, CPoint(400, 300));
    CWnd* pFloat = floatFrameOf(bar);
    ASSERT_NE(pFloat, nullptr);
    EXPECT_TRUE(pFloat->IsWindowVisible());
    EXPECT_EQ(screenRect(*pFloat).TopLeft(), CPoint(400 - grab.x, 300 - grab.y));
    EXPECT_EQ(paneRect().top, 0);
}

TEST_F(DockTest, DroppedPastAnEdgeOfTheScreenTheBarFloatsInsideIt) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    const CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    struct Case {
        const char* name;
        CPoint to;
    };
    // Dropped from the dock with the gripper, then moved again while floating by the caption.
    const Case cases[] = {
        {"past the right edge", CPoint(screen.right - 2, 300)},
        {"past the bottom", CPoint(400, screen.bottom - 1)},
        {"into the top left corner", CPoint(0, 0)},
        {"past the bottom right corner", CPoint(screen.right - 1, screen.bottom - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the drag from the dock leaves the bar floating, and the second round
        // picks up that same tool window by its caption.
        for (bool docked : {true, false}) {
            SCOPED_TRACE(docked ? "from the dock" : "by the caption");
            if (docked) {
                frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
                drag(gripperOf(bar), c.to);
            } else {
                CWnd* pFloat = floatFrameOf(bar);
                ASSERT_NE(pFloat, nullptr);
                // Moved to the open first, since the round before left it against an edge. The
                // drag then starts 12 across and 8 down from its corner, which is on the caption.
                pFloat->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                CRect win = screenRect(*pFloat);
                drag(POINT{win.left + 12, win.top + 8}, c.to);
            }
            CWnd* pFloat = floatFrameOf(bar);
            ASSERT_NE(pFloat, nullptr);
            CRect win = screenRect(*pFloat);
            CRect inside;
            // The intersection equals the window's own rectangle only if no part of the window
            // lies outside the screen.
            inside.IntersectRect(&win, &screen);
            EXPECT_EQ(inside, win) << "the whole tool window, its caption with it, is on the screen";
            // Pushed in only as far as it has to be: it touches the edge it was dropped past.
            if (c.to.x >= screen.right - 2) {
                EXPECT_EQ(win.right, screen.right);
            }
            // Like the check of the right edge, this picks its cases by the drop point: the second
            // and fourth reach the bottom, the first and fourth the right. The drop in the top
            // left corner has only to stay on the screen.
            if (c.to.y >= screen.bottom - 1) {
                EXPECT_EQ(win.bottom, screen.bottom);
            }
        }
    }
}

TEST_F(DockTest, HoldingCtrlKeepsTheBarFromDocking) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    CRect client = clientOnScreen();
    pl::InputEvent ctrl;
    ctrl.kind = pl::InputEvent::Kind::KeyDown;
    ctrl.vk = VK_CONTROL;
    // Ctrl is injected straight away and not queued, so it is already down when the press is
    // handled. drag runs the loop through to the drop, so the key is let go only afterwards. The
    // same drop without Ctrl docks the bar on the left.
    pl::InjectInput(ctrl);
    drag(gripperOf(bar), CPoint(client.left + 6, client.CenterPoint().y));
    ctrl.kind = pl::InputEvent::Kind::KeyUp;
    pl::InjectInput(ctrl);
    EXPECT_TRUE(bar.IsFloating());
}

TEST_F(DockTest, EscapeCancelsTheDragAndTakesTheOutlineAway) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    CRect before = screenRect(bar);
    std::vector<COLORREF> screen = Screen();
    CRect client = clientOnScreen();
    drag(gripperOf(bar), CPoint(client.left + 6, client.CenterPoint().y), 6, false);
    // Nothing has run yet, as the drag was queued without its release. Esc therefore arrives
    // behind the last move, when the outline stands at the left side, and the release queued after
    // it finds no drag left to finish.
    key(VK_ESCAPE);
    pl::InputEvent up;
    up.kind = pl::InputEvent::Kind::MouseUp;
    up.x = client.left + 6;
    up.y = client.CenterPoint().y;
    backend.queue(up);
    idle();
    EXPECT_EQ(bar.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(screenRect(bar), before);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Compared inside EXPECT_TRUE, so that a failure does not try to print two screens of 480000
    // pixels each.
    EXPECT_TRUE(Screen() == screen) << "no trace of the outline is left";
}

TEST_F(DockTest, TheOutlineFollowsTheCursorInTheShapeOfTheSideUnderIt) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    CRect client = clientOnScreen();
    std::vector<COLORREF> clean = Screen();
    POINT to{client.left + 6, client.CenterPoint().y};
    POINT grip = gripperOf(bar);
    CPoint grab(grip.x - screenRect(bar).left, grip.y - screenRect(bar).top);
    drag(grip, to, 6, false);
    std::string loop;
    HWND captured = nullptr;
    int inverted = 0, plain = 0;
    // With no release queued, the drag loop runs out of input while the outline is on the screen,
    // and this hook gets its chance to look. It measures once, then queues the release that ends
    // the loop; without that the drag would have nothing to finish on. The test on `loop` keeps
    // later idle calls from measuring again.
    backend.setIdleHook([&](int, const char* name) {
        if (loop.empty()) {
            loop = name ? name : "";
            captured = GetCapture();
            // A column outline with the cursor where it grabbed the bar.
            CRect outline(
                CPoint(to.x - grab.x, to.y - std::min<LONG>(grab.y, CTestBar::kVert.cy - 1)),
                CTestBar::kVert);
            // The outline has the standing size, 24 x 120, with the cursor at the grabbed offset
            // of (3, 12). The offset's y is held to 119 at most, so that a grab further down than
            // the column is tall would still lie on it. The saved pixels are one flat array with
            // 800 to a row.
            auto changed = [&](int x, int y) {
                return At(x, y) != clean[static_cast<size_t>(y * 800 + x)];
            };
            for (int y = outline.top; y < outline.bottom; ++y)
                inverted += changed(outline.left, y) ? 1 : 0;
            // A point 10 pixels in from the left and halfway down is well inside the 24-pixel
            // column, so it changes only if the outline is filled and not just a border.
            plain += changed(outline.left + 10, outline.CenterPoint().y) ? 1 : 0;
            pl::InputEvent up;
            up.kind = pl::InputEvent::Kind::MouseUp;
            up.x = to.x;
            up.y = to.y;
            backend.queue(up);
        }
        return pl::HeadlessBackend::HookResult::Continue;
    });
    idle();
    // The hook refers to locals of this test, so it has to be taken off before they go out of
    // scope.
    backend.setIdleHook(nullptr);
    EXPECT_EQ(loop, "the bar drag loop");
    EXPECT_EQ(captured, bar.m_hWnd);
    EXPECT_EQ(inverted, CTestBar::kVert.cy) << "the outline's left edge, all of it";
    EXPECT_EQ(plain, 0) << "inside the outline the screen is untouched";
    EXPECT_EQ(bar.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_LEFT));
}

TEST_F(DockTest, APressThatDoesNotMoveOrMissesTheGripperChangesNothing) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    CRect before = screenRect(bar);
    POINT grip = gripperOf(bar);
    drag(grip, CPoint(grip.x + 2, grip.y + 1)); // under the drag distance
    EXPECT_EQ(bar.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(screenRect(bar), before);
    drag(before.CenterPoint(), CPoint(400, 300)); // the middle of the bar is not its handle
    EXPECT_EQ(bar.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(screenRect(bar), before);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // A bar that was never allowed to dock is not dragged at all.
    CTestBar& fixed = addBar(kBarB, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, 0, false);
    // This bar was given no side to dock on, yet a call that names the side still places it. What
    // it lacks is the user's way: pressing its gripper starts no drag.
    frame->DockControlBar(&fixed, AFX_IDW_DOCKBAR_BOTTOM);
    ASSERT_EQ(fixed.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_BOTTOM));
    drag(gripperOf(fixed), CPoint(400, 300));
    EXPECT_EQ(fixed.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_BOTTOM));
}

TEST_F(DockTest, TheToolWindowsCaptionDragsTheBarAndADoubleClickDocksItBack) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    CTestBar& other = addBar(kBarB);
    CRect client = clientOnScreen();
    // Docked left, in the second row's place of that side: the place to come back to.
    frame->DockControlBar(&other, AFX_IDW_DOCKBAR_LEFT);
    // The other bar fills the first 120 pixels of the column, so a place from 150 to 270 leaves a
    // gap of 30. The bar has to come back to this exact spot later, and not merely next to its
    // neighbour.
    CRect place(client.left, client.top + 150, client.left + 24, client.top + 270);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT, &place);
    CRect docked = screenRect(bar);
    drag(gripperOf(bar), CPoint(450, 320));
    CWnd* pFloat = floatFrameOf(bar);
    ASSERT_NE(pFloat, nullptr);
    CRect win = screenRect(*pFloat);
    POINT caption{win.left + 12, win.top + 3 + GetSystemMetrics(SM_CYSMCAPTION) / 2};
    // Checked before the drag, so that a wrong guess at the caption's position fails here and is
    // not mistaken for a fault in the dragging.
    ASSERT_EQ(::SendMessageA(pFloat->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)),
              HTCAPTION);
    // Dragged by its caption, the window moves with the bar in it.
    drag(caption, CPoint(caption.x + 60, caption.y + 40));
    ASSERT_EQ(floatFrameOf(bar), pFloat);
    EXPECT_EQ(screenRect(*pFloat).TopLeft(), CPoint(win.left + 60, win.top + 40));
    win = screenRect(*pFloat);
    caption = POINT{win.left + 12, win.top + 3 + GetSystemMetrics(SM_CYSMCAPTION) / 2};
    // A double-click on the caption: back where it was docked.
    HWND hFloat = pFloat->m_hWnd;
    // Both presses are queued with no time between them, which makes the second one a
    // double-click. The drag before it moved the clock on by 1000, so the first press here does
    // not pair up with that drag's press.
    for (auto kind : {pl::InputEvent::Kind::MouseMove, pl::InputEvent::Kind::MouseDown,
                      pl::InputEvent::Kind::MouseUp, pl::InputEvent::Kind::MouseDown,
                      pl::InputEvent::Kind::MouseUp}) {
        pl::InputEvent e;
        e.kind = kind;
        e.x = caption.x;
        e.y = caption.y;
        backend.queue(e);
    }
    idle();
    EXPECT_EQ(bar.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(screenRect(bar), docked);
    EXPECT_FALSE(::IsWindow(hFloat));
    // Floated again by a double-click's other half: where it floated last.
    bar.m_pDockContext->ToggleDocking();
    // The old tool window is gone, so pFloat is no longer valid and the new one is looked up
    // through the bar. Its place is that of `win`, read again after the caption drag: the last
    // floating position, not the first.
    ASSERT_NE(floatFrameOf(bar), nullptr);
    EXPECT_EQ(screenRect(*floatFrameOf(bar)).TopLeft(), win.TopLeft());
    // Dragged by the caption onto the top side, it docks there.
    win = screenRect(*floatFrameOf(bar));
    drag(POINT{win.left + 12, win.top + 8}, CPoint(client.CenterPoint().x, client.top + 4));
    EXPECT_EQ(bar.m_pDockBar, dockBar(AFX_IDW_DOCKBAR_TOP));
}

TEST_F(DockTest, ClosingTheToolWindowHidesTheBarAndShowingTheBarBringsItBack) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    frame->FloatControlBar(&bar, CPoint(300, 200));
    CWnd* pFloat = floatFrameOf(bar);
    ASSERT_NE(pFloat, nullptr);
    // The message a caption's close button sends. The tool window answers by hiding, so the bar
    // still counts as floating and its window is still there to be shown again.
    pFloat->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    idle();
    ASSERT_TRUE(::IsWindow(pFloat->m_hWnd)) << "kept for the bar to come back to";
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_FALSE(pFloat->IsWindowVisible());
    EXPECT_TRUE(bar.IsFloating());
    // The View menu's toggle shows it again, in its window where it was.
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    idle();
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_TRUE(pFloat->IsWindowVisible());
    EXPECT_EQ(screenRect(*pFloat).TopLeft(), CPoint(300, 200));
}

TEST_F(DockTest, FloatingBarsGetTheIdleUpdateToo) {
    makeFrame();
    CTestBar& docked = addBar(AFX_IDW_TOOLBAR);
    CTestBar& floating = addBar(kBarB);
    frame->FloatControlBar(&floating, CPoint(300, 200));
    // Making and floating the bars has already run the loop to idle several times, so the counts
    // start over here.
    docked.updates = floating.updates = 0;
    // What the message loop does when it is idle.
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    // The tool window is a popup that the frame owns, not one of its children, so a walk through
    // child windows alone would miss the floating bar. One update for each bar also shows that
    // neither is reached twice by the two calls above.
    EXPECT_EQ(docked.updates, 1);
    EXPECT_EQ(floating.updates, 1);
    // The last FALSE asks for no delay, so the bar is hidden before the next update goes out.
    frame->ShowControlBar(&floating, FALSE, FALSE);
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_EQ(floating.updates, 1) << "a hidden bar is not updated";
}

TEST_F(DockTest, ABarThatGoesLeavesItsSideInOrder) {
    makeFrame();
    CTestBar& a = addBar(AFX_IDW_TOOLBAR);
    CTestBar& b = addBar(kBarB);
    CDockBar* top = dockBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_EQ(top->GetDockedCount(), 2);
    // Only the window is destroyed. The object stays in the fixture's list, so its m_pDockBar can
    // still be read and must have been cleared.
    a.DestroyWindow();
    EXPECT_EQ(top->GetDockedCount(), 1);
    EXPECT_EQ(a.m_pDockBar, nullptr);
    frame->RecalcLayout();
    // The bar moves up from the second row to the first, since the row that a left behind closes.
    EXPECT_EQ(screenRect(b).top, clientOnScreen().top);
    EXPECT_EQ(paneRect().top, 24);
    frame->FloatControlBar(&b, CPoint(200, 200));
    HWND hFloat = floatFrameOf(b)->m_hWnd;
    b.DestroyWindow();
    // An empty tool window is destroyed when the loop goes idle, not from within the bar's own
    // destruction.
    idle();
    EXPECT_FALSE(::IsWindow(hFloat)) << "an empty tool window goes";
    EXPECT_EQ(top->GetDockedCount(), 0);
}

TEST_F(DockTest, WhereTwoEmptySidesMeetTheNearerEdgeTakesTheBar) {
    makeFrame();
    CTestBar& bar = addBar(AFX_IDW_TOOLBAR);
    // Floating the only bar leaves the top and left sides empty. Their dock bars then have no
    // extent, as the two checks confirm, and only the zones along the edges compete for a point in
    // the corner.
    frame->FloatControlBar(&bar, CPoint(400, 300));
    CRect client = clientOnScreen();
    ASSERT_EQ(screenRect(*dockBar(AFX_IDW_DOCKBAR_TOP)).Height(), 0);
    ASSERT_EQ(screenRect(*dockBar(AFX_IDW_DOCKBAR_LEFT)).Width(), 0);
    struct Case {
        CPoint at;
        UINT side;
    };
    const Case cases[] = {
        {CPoint(client.left + 3, client.top + 10), AFX_IDW_DOCKBAR_LEFT},
        {CPoint(client.left + 10, client.top + 3), AFX_IDW_DOCKBAR_TOP},
        {CPoint(client.left + 5, client.top + 5), AFX_IDW_DOCKBAR_TOP}, // a tie: the first side
    };
    // DockBarUnder only answers which side would take the bar and moves nothing, so the cases do
    // not affect one another. The first point is 3 from the left and 10 from the top, so left
    // wins; the second is the reverse.
    for (const Case& c : cases)
        EXPECT_EQ(bar.m_pDockContext->DockBarUnder(c.at), dockBar(c.side))
            << c.at.x << "," << c.at.y;
    bar.EnableDocking(CBRS_ALIGN_LEFT);
    // The point that went to the top just now, 3 pixels from it and 10 from the left. With the top
    // ruled out, the farther side takes the bar.
    EXPECT_EQ(bar.m_pDockContext->DockBarUnder(CPoint(client.left + 10, client.top + 3)),
              dockBar(AFX_IDW_DOCKBAR_LEFT))
        << "only the sides the bar may use count";
}
