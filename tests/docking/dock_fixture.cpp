/*
 * Sets up what each docking test runs in and gives it hands to work with. SetUp starts the
 * headless platform and an application whose settings live in a scratch folder; the test then
 * calls makeFrame, and addBar for each bar, before it measures or drags anything. Input is only
 * queued in the backend, and idle() lets the message loop act on it. Each addBar leaves a BarSpec
 * behind, from which restart builds the same bars after the frame and the application have been
 * replaced.
 */
#include "tests/docking/dock_fixture.h"

#include <stdlib.h>

#include <fstream>

#include "platform/fw/wnd_class.h"
#include "platform/win/res/settings_store.h"

BOOL CTestBar::Create(CWnd* pParent, UINT nID, DWORD dwStyle) {
    DWORD dwWindowStyle = SplitBarStyle(dwStyle, m_dwStyle);
    if (!AfxDeferRegisterClass(AFX_WNDCONTROLBAR_REG)) return FALSE;
    return CWnd::Create(_afxWndControlBar, "Test bar", dwWindowStyle, CRect(0, 0, 0, 0), pParent,
                        nID);
}

// The length is ignored and the mode recorded. The order of the tests counts: a vertical mode wins
// over LM_MRUWIDTH, and a mode with neither bit gets the lying size.
CSize CTestBar::CalcDynamicLayout(int, DWORD nMode) {
    modes.push_back(nMode);
    if (nMode & LM_VERTDOCK) return kVert;
    if (nMode & LM_MRUWIDTH) return kFloat;
    return kHorz;
}

void DockTest::SetUp() {
    scratch.emplace("pellorin-dock");
    root = scratch->path();
    ASSERT_FALSE(root.empty());
    // Copied into a string, because the setenv that follows may invalidate the pointer getenv
    // gave.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldXdg = old;
    ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    pl::InitPlatform(&backend);
    app = std::make_unique<CWinApp>("Pellorin");
    app->SetRegistryKey("Zemb");
}

// The frame goes while the application and platform still stand, and the settings are released
// before the variable changes back. A variable that was not set is removed, not left empty.
void DockTest::TearDown() {
    destroyFrame();
    app.reset();
    pl::ShutdownPlatform();
    pl::res::ReleaseUserSettings();
    if (oldXdg)
        ::setenv("XDG_CONFIG_HOME", oldXdg->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    scratch.reset();
}

void DockTest::makeFrame(DWORD dwDockStyle) {
    frameDockStyle = dwDockStyle;
    frame = new CFrameWnd; // it deletes itself when its window goes
    LPCSTR cls =
        AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(
        frame->Create(cls, "Docking", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 620, 440)));
    pane = CreateWindowExA(0, cls, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame->m_hWnd,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(AFX_IDW_PANE_FIRST)),
                           nullptr, nullptr);
    ASSERT_NE(pane, nullptr);
    status = new CStatusBar; // owned by the frame's window: made auto-deleting below
    status->m_bAutoDelete = TRUE;
    ASSERT_TRUE(status->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
    const UINT ids[] = {ID_SEPARATOR};
    ASSERT_TRUE(status->SetIndicators(ids, 1));
    // The 10 x 10 pane has only a placeholder size until RecalcLayout gives it the room the bars
    // leave.
    frame->EnableDocking(dwDockStyle);
    frame->RecalcLayout();
    idle();
}

CTestBar& DockTest::addBar(UINT nID, DWORD dwStyle, DWORD dwDockStyle, bool dock) {
    specs.push_back(BarSpec{nID, dwStyle, dwDockStyle, dock});
    auto bar = std::make_unique<CTestBar>();
    EXPECT_TRUE(bar->Create(frame, nID, dwStyle));
    bar->EnableDocking(dwDockStyle);
    if (dock) frame->DockControlBar(bar.get());
    // The vector holds pointers, so the returned reference survives later addBar calls;
    // destroyFrame ends it.
    bars.push_back(std::move(bar));
    idle();
    return *bars.back();
}

void DockTest::destroyFrame() {
    if (frame && IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    frame = nullptr;
    status = nullptr;
    pane = nullptr;
    idle();
    // The bar objects go last, after their windows. The specs stay, since restart needs them.
    bars.clear();
}

void DockTest::restart(bool load) {
    // The layout can only be saved while the frame and its bars exist, and it must be flushed
    // before the settings in memory are dropped.
    frame->SaveBarState("Dock");
    destroyFrame();
    app->FlushProfile();
    app.reset();
    pl::res::ReleaseUserSettings(); // the next run reads the file
    app = std::make_unique<CWinApp>("Pellorin");
    app->SetRegistryKey("Zemb");
    makeFrame(frameDockStyle);
    remakeBars();
    if (load) frame->LoadBarState("Dock");
    idle();
}

void DockTest::remakeBars() {
    // Moved out first, because addBar appends to specs and would upset a loop running over it.
    std::vector<BarSpec> again = std::move(specs);
    specs.clear();
    for (const BarSpec& s : again)
        addBar(s.id, s.style, s.dockStyle, s.dock);
}

CRect DockTest::screenRect(const CWnd& wnd) const {
    CRect r;
    wnd.GetWindowRect(&r);
    return r;
}

CRect DockTest::clientOnScreen() const {
    CRect r;
    frame->GetClientRect(&r);
    frame->ClientToScreen(&r);
    return r;
}

CRect DockTest::paneRect() const {
    RECT r;
    GetWindowRect(pane, &r);
    MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void DockTest::drag(POINT from, POINT to, int steps, bool release) {
    auto queue = [this](pl::InputEvent::Kind kind, POINT p) {
        pl::InputEvent e;
        e.kind = kind;
        e.x = p.x;
        e.y = p.y;
        backend.queue(e);
    };
    queue(pl::InputEvent::Kind::MouseMove, from);
    queue(pl::InputEvent::Kind::MouseDown, from);
    // Multiplying before dividing makes the last step land exactly on `to`: from 100 to 400 in 6
    // steps gives 150, 200, up to 400. Without a release nothing is run, so the caller can queue
    // more behind the moves.
    for (int i = 1; i <= steps; ++i)
        queue(pl::InputEvent::Kind::MouseMove,
              POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    if (release) {
        queue(pl::InputEvent::Kind::MouseUp, to);
        idle();
        backend.advanceClock(1000); // the next press is no double click
    }
}

void DockTest::key(int vk) {
    for (auto kind : {pl::InputEvent::Kind::KeyDown, pl::InputEvent::Kind::KeyUp}) {
        pl::InputEvent e;
        e.kind = kind;
        e.vk = vk;
        backend.queue(e);
    }
}

POINT DockTest::gripperOf(const CControlBar& bar) const {
    CRect r = screenRect(bar);
    // A lying bar is held 3 pixels in from its left end, a standing one 3 below its top; a square
    // one counts as lying.
    bool horz = r.Width() >= r.Height();
    return horz ? POINT{r.left + 3, (r.top + r.bottom) / 2}
                : POINT{(r.left + r.right) / 2, r.top + 3};
}

CWnd* DockTest::floatFrameOf(const CControlBar& bar) const {
    if (!bar.m_pDockBar || !bar.m_pDockBar->m_bFloating) return nullptr;
    return bar.m_pDockBar->GetParent();
}

void DockTest::writeSettings(const std::string& json) const {
    std::filesystem::create_directories(settingsFile().parent_path());
    std::ofstream out(settingsFile(), std::ios::binary);
    out << json;
}

std::string DockTest::shotPath(const char* name) const {
    const char* dir = std::getenv("PELLORIN_TEST_OUTPUT_DIR");
    return std::string(dir ? dir : PELLORIN_TEST_OUTPUT_DIR) + "/" + name;
}
