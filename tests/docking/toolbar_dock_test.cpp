// The framework's toolbar with the application's buttons, docked and dragged as the program
// does it: first at the top over the status bar; moved to the left by a script's drag of its
// gripper (a column of buttons); floated in another run; each layout back after a restart;
// screenshots of the left-docked and the floating bar.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "platform/backend/headless/png_writer.h"
#include "platform/fw/toolbar.h"
#include "platform/script/dock_targets.h"
#include "platform/script/script_driver.h"
#include "tests/docking/dock_fixture.h"

namespace {

// The main window's toolbar style: WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER |
// CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC.
constexpr DWORD kToolbarStyle = 0x50402834;

// Each test builds the frame through makeToolbarFrame, moves the bar by a script or a direct drag,
// then checks where the bar, its buttons and the pane lie. The toolbar is owned here, not by the
// frame, so it has to be rebuilt along with it.
class ToolbarDockTest : public DockTest {
protected:
    void SetUp() override {
        DockTest::SetUp();
        pl::script::RegisterDockTargets();
    }
    void TearDown() override {
        // The windows go while the CToolBar object still exists, since the frame's dock bars hold
        // plain pointers to it.
        destroyFrame();
        toolbar.reset();
        DockTest::TearDown();
    }
    // As the main frame's creation does it.
    void makeToolbarFrame() {
        makeFrame();
        remakeBars();
        // The saved layout can only be applied to bars that exist, so this follows remakeBars;
        // with nothing saved, the docking done there stands.
        frame->LoadBarState("Dock");
        idle();
    }
    void remakeBars() override {
        // Without this, the assignment below would construct the new bar before destroying the old
        // one.
        toolbar.reset();
        toolbar = std::make_unique<CToolBar>();
        ASSERT_TRUE(toolbar->CreateEx(frame, TBSTYLE_FLAT, kToolbarStyle, CRect(0, 0, 0, 0),
                                      AFX_IDW_TOOLBAR));
        ASSERT_TRUE(toolbar->LoadToolBar(128));
        // Must precede DockControlBar, which needs the bar's docking context. Allowing every side
        // lets the tests dock it left and right.
        toolbar->EnableDocking(CBRS_ALIGN_ANY);
        // With no dock bar named, the side comes from the bar's style, here CBRS_TOP.
        frame->DockControlBar(toolbar.get());
        idle();
    }
    // Runs the script to its end; returns how it failed ("" when it did not).
    std::string runScript(const std::string& text) {
        auto driver = pl::script::ScriptDriver::FromText(text, "dock script");
        driver->attach(backend);
        MSG m;
        // GetMessageA returns zero only for WM_QUIT, so the loop dispatches the script's input
        // until that arrives; the driver must stay alive until then.
        while (GetMessageA(&m, nullptr, 0, 0)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        return driver->failure();
    }
    // Buttons (not separators) whose row ends after them.
    int wrappedButtons() const {
        int n = 0;
        for (int i = 0; i < toolbar->GetCount(); ++i) {
            TBBUTTON b{};
            ::SendMessageA(toolbar->m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(&b));
            // Separators are left out so that the result compares with buttonCount: 0 for a single
            // row, the full count for a column.
            if (!(b.fsStyle & TBSTYLE_SEP) && (b.fsState & TBSTATE_WRAP)) ++n;
        }
        return n;
    }
    int buttonCount() const {
        int n = 0;
        for (int i = 0; i < toolbar->GetCount(); ++i)
            if (!(toolbar->GetButtonStyle(i) & TBBS_SEPARATOR)) ++n;
        return n;
    }

    std::unique_ptr<CToolBar> toolbar;
};

} // namespace

TEST_F(ToolbarDockTest, FirstRunTheToolbarLiesAlongTheTopAboveTheStatusBar) {
    makeToolbarFrame();
    ASSERT_GT(buttonCount(), 5);
    EXPECT_EQ(toolbar->m_pDockBar, dockBar(AFX_IDW_DOCKBAR_TOP));
    CRect client = clientOnScreen();
    CRect tb = screenRect(*toolbar);
    EXPECT_EQ(tb.TopLeft(), client.TopLeft());
    EXPECT_GT(tb.Width(), tb.Height() * 4) << "one row of buttons";
    EXPECT_EQ(wrappedButtons(), 0);
    // The pane starts right below the bar; its rectangle is relative to the frame, unlike the
    // screen coordinates of tb.
    EXPECT_EQ(paneRect().top, tb.Height());
    EXPECT_EQ(screenRect(*status).bottom, client.bottom);
}

TEST_F(ToolbarDockTest, AScriptDragsTheGripperToTheLeftAndTheColumnComesBackAfterARestart) {
    makeToolbarFrame();
    std::string shot = shotPath("docking_toolbar_left.png");
    // A picture left by an earlier run would satisfy the exists check below.
    std::filesystem::remove(shot);
    // 59392 is 0xE800, AFX_IDW_TOOLBAR, the id remakeBars gives the bar.
    runScript("drag bar:59392 to left\nscreenshot " + shot + "\n");
    ASSERT_EQ(toolbar->m_pDockBar, dockBar(AFX_IDW_DOCKBAR_LEFT));
    CRect tb = screenRect(*toolbar);
    EXPECT_GT(tb.Height(), tb.Width() * 4) << "a column of buttons";
    // Equality means every button ends its row, the last one included.
    EXPECT_EQ(wrappedButtons(), buttonCount());
    EXPECT_EQ(tb.left, clientOnScreen().left);
    EXPECT_EQ(paneRect().left, tb.Width());
    // The top dock area has closed up again, now that the bar has left it.
    EXPECT_EQ(paneRect().top, 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    restart();
    EXPECT_EQ(toolbar->m_pDockBar, dockBar(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(screenRect(*toolbar), tb);
    EXPECT_EQ(wrappedButtons(), buttonCount());
}

TEST_F(ToolbarDockTest, AScriptFloatsTheToolbarAndItFloatsThereAfterARestart) {
    makeToolbarFrame();
    std::string shot = shotPath("docking_toolbar_floating.png");
    std::filesystem::remove(shot);
    runScript("drag bar:59392 to float 360 300\nscreenshot " + shot + "\n");
    CWnd* pFloat = floatFrameOf(*toolbar);
    ASSERT_NE(pFloat, nullptr);
    CRect win = screenRect(*pFloat);
    EXPECT_TRUE(win.PtInRect(CPoint(360, 300))) << "dropped under the cursor";
    EXPECT_TRUE(pFloat->IsWindowVisible());
    EXPECT_EQ(wrappedButtons(), 0) << "floating, the buttons lie in a row";
    CRect tb = screenRect(*toolbar);
    EXPECT_GT(tb.Width(), tb.Height() * 4);
    EXPECT_EQ(paneRect().top, 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    restart();
    // Looked up again, because the earlier pointer belongs to the frame window from before the
    // restart.
    pFloat = floatFrameOf(*toolbar);
    ASSERT_NE(pFloat, nullptr);
    EXPECT_EQ(screenRect(*pFloat), win);
    EXPECT_TRUE(pFloat->IsWindowVisible());
}

TEST_F(ToolbarDockTest, TheToolbarsGripperLiesOutsideItsClientAreaAndStillDragsIt) {
    makeToolbarFrame();
    CRect window = screenRect(*toolbar);
    CRect client;
    toolbar->GetClientRect(&client);
    // Maps both corners to the screen, where the gripper point is given.
    toolbar->ClientToScreen(&client);
    POINT grip = gripperOf(*toolbar);
    ASSERT_LT(grip.x, client.left) << "the press lands in the non-client gripper";
    EXPECT_TRUE(toolbar->HitGripper(grip));
    EXPECT_FALSE(toolbar->HitGripper(client.CenterPoint()));
    // Four pixels inside the right edge, at mid-height, so the drop falls on the right dock area.
    drag(grip, CPoint(clientOnScreen().right - 4, clientOnScreen().CenterPoint().y));
    EXPECT_EQ(toolbar->m_pDockBar, dockBar(AFX_IDW_DOCKBAR_RIGHT));
    EXPECT_NE(screenRect(*toolbar), window);
}

TEST_F(ToolbarDockTest, AScriptNamingABarThatIsNotThereStopsWithAClearMessage) {
    makeToolbarFrame();
    EXPECT_THAT(runScript("drag bar:4242 to left\n"), ::testing::HasSubstr("no visible bar 4242"));
}

TEST_F(ToolbarDockTest, AScriptNamingAPlaceThatIsNoDockAreaStopsWithAClearMessage) {
    makeToolbarFrame();
    // The bar exists this time, so the failure comes from the side's name alone.
    EXPECT_THAT(runScript("drag bar:59392 to middle\n"),
                ::testing::HasSubstr("no dock area on the middle"));
}
