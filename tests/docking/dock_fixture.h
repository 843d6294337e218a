// A frame that docks on every side with a bar of the test's own (a fixed row when lying, a
// fixed column when standing), a status bar and a client pane; an application with its
// registry key and a configuration folder of the test's own; mouse input that a drag loop
// finds waiting; and a restart that goes through the settings file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/afxres.h"
#include "platform/fw/dockbar.h"
#include "platform/fw/dockcontext.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/statusbar.h"
#include "platform/fw/winapp.h"
#include "platform/win/runtime.h"
#include "tests/support/scratch_dir.h"

// A bar 200 x 24 along the top or bottom and 24 x 120 down a side, with a gripper.
class CTestBar : public CControlBar {
public:
    static constexpr SIZE kHorz{200, 24};
    static constexpr SIZE kVert{24, 120};
    static constexpr SIZE kFloat{180, 22};

    BOOL Create(CWnd* pParent, UINT nID,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER);
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { ++updates; }

    std::vector<DWORD> modes; // every layout mode asked for
    int updates = 0;          // idle updates received
};

// Ids of more bars: clear of the status bar's (AFX_IDW_TOOLBAR + 1) and the dock bars'.
constexpr UINT kBarB = 0xE821;
constexpr UINT kBarC = 0xE822;

class DockTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new frame with dock bars on every side (or those of dwDockStyle), the status bar and
    // a client pane; bars are made by the caller.
    void makeFrame(DWORD dwDockStyle = CBRS_ALIGN_ANY);
    // The bar with docking on sides dwDockStyle, docked at its default side.
    CTestBar& addBar(UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER,
                     DWORD dwDockStyle = CBRS_ALIGN_ANY, bool dock = true);
    // Saves the layout, ends the run (frame, application, settings in memory) and starts again
    // from the settings file, with the same bars, docked at their defaults, then loads.
    void restart(bool load = true);
    // What restart makes again after the frame: the bars of addBar, in their order.
    virtual void remakeBars();
    void destroyFrame();

    CDockBar* dockBar(UINT nID) const { return dynamic_cast<CDockBar*>(frame->GetControlBar(nID)); }
    CRect screenRect(const CWnd& wnd) const;
    CRect clientOnScreen() const;
    // The client pane's rectangle in the frame's client coordinates: what the bars left over.
    CRect paneRect() const;
    // Press at `from`, move in steps to `to`, release: queued together, so that the drag loop
    // the press starts finds the rest waiting.
    void drag(POINT from, POINT to, int steps = 6, bool release = true);
    void key(int vk);
    void idle() { pl::RunUntilIdle(); }
    // A point on the bar's gripper.
    POINT gripperOf(const CControlBar& bar) const;
    // The tool window a floating bar lives in, or null.
    CWnd* floatFrameOf(const CControlBar& bar) const;

    std::filesystem::path settingsFile() const {
        return root / "Zemb" / "Pellorin" / "settings.json";
    }
    void writeSettings(const std::string& json) const;
    std::string shotPath(const char* name) const;

    pl::HeadlessBackend backend{SIZE{800, 600}};
    std::optional<pellorin::test::ScratchDir> scratch; // the settings folder, made by SetUp
    std::filesystem::path root;
    std::optional<std::string> oldXdg;
    std::unique_ptr<CWinApp> app;
    CFrameWnd* frame = nullptr; // deletes itself with its window
    CStatusBar* status = nullptr;
    std::vector<std::unique_ptr<CTestBar>> bars;
    struct BarSpec {
        UINT id;
        DWORD style, dockStyle;
        bool dock;
    };
    std::vector<BarSpec> specs; // what restart makes again
    DWORD frameDockStyle = CBRS_ALIGN_ANY;
    HWND pane = nullptr;
};
