// libFuzzer target: any text as the settings file holding a frame's stored bar layout ("Dock").
// A frame with bars on every side (one that may only lie top or bottom, one that docks anywhere,
// one that never moves, a status bar) loads it. Whatever it says, each bar ends docked on a side
// it may use of this frame, or floating in a tool window on the screen, or where it was; the
// layout the frame then reports, saved and loaded again, is the same layout; and the frame goes
// without leaving a window behind. Built and run by tools/fuzz.sh dock_state_fuzz SECONDS.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/fw/afxres.h"
#include "platform/fw/dockbar.h"
#include "platform/fw/dockstate.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/statusbar.h"
#include "platform/fw/winapp.h"
#include "platform/fw/wnd_class.h"
#include "platform/win/handle_limits.h"
#include "platform/win/res/settings_store.h"
#include "platform/win/runtime.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

class CFuzzBar : public CControlBar {
public:
    BOOL Create(CWnd* pParent, UINT nID, DWORD dwStyle) {
        DWORD dwWindowStyle = SplitBarStyle(dwStyle, m_dwStyle);
        if (!AfxDeferRegisterClass(AFX_WNDCONTROLBAR_REG)) return FALSE;
        return CWnd::Create(_afxWndControlBar, "Fuzz bar", dwWindowStyle, CRect(0, 0, 0, 0),
                            pParent, nID);
    }
    CSize CalcDynamicLayout(int, DWORD nMode) override {
        if (nMode & LM_VERTDOCK) return CSize(24, 120);
        if (nMode & LM_MRUWIDTH) return CSize(180, 22);
        return CSize(200, 24);
    }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

struct BarKind {
    UINT id;
    DWORD dockStyle;
};
constexpr BarKind kBars[] = {
    {AFX_IDW_TOOLBAR, CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM},
    {0xE821, CBRS_ALIGN_ANY},
    {0xE822, 0}, // never moves
};
constexpr UINT kSides[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                           AFX_IDW_DOCKBAR_RIGHT};

pl::HeadlessBackend* backend = nullptr;
CWinApp* app = nullptr;

bool sameLayout(const CDockState& a, const CDockState& b) {
    if (a.m_arrBarInfo.size() != b.m_arrBarInfo.size() || a.m_sizeScreen != b.m_sizeScreen)
        return false;
    for (size_t i = 0; i < a.m_arrBarInfo.size(); ++i) {
        const CControlBarInfo &x = a.m_arrBarInfo[i], &y = b.m_arrBarInfo[i];
        if (x.m_nBarID != y.m_nBarID || x.m_bVisible != y.m_bVisible ||
            x.m_bFloating != y.m_bFloating || x.m_bHorz != y.m_bHorz ||
            x.m_nDockBarID != y.m_nDockBarID || x.m_nRow != y.m_nRow ||
            x.m_nOffset != y.m_nOffset || x.m_pointPos != y.m_pointPos ||
            x.m_uMRUDockID != y.m_uMRUDockID || x.m_nMRURow != y.m_nMRURow ||
            x.m_nMRUOffset != y.m_nMRUOffset)
            return false;
    }
    return true;
}

void checkBar(CFrameWnd& frame, CControlBar& bar, DWORD dockStyle) {
    CDockBar* pDock = bar.m_pDockBar;
    if (!pDock) return; // left where it was made
    if (pDock->m_bFloating) {
        CWnd* pFloat = pDock->GetParent();
        FUZZ_CHECK(pFloat && ::IsWindow(pFloat->m_hWnd), "a floating bar without a tool window");
        FUZZ_CHECK(dockStyle != 0, "a bar that never moves was floated");
        CRect r;
        pFloat->GetWindowRect(&r);
        const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
        FUZZ_CHECK(r.left >= 0 && r.top >= 0 && (r.right <= cx || r.left == 0) &&
                       (r.bottom <= cy || r.top == 0),
                   "a floating bar at (%d, %d)-(%d, %d), off the screen", r.left, r.top, r.right,
                   r.bottom);
        return;
    }
    bool side = false;
    for (UINT id : kSides)
        side |= frame.GetControlBar(id) == pDock;
    FUZZ_CHECK(side, "a bar in a dock bar that is not one of the frame's sides");
    const UINT id = static_cast<UINT>(pDock->GetDlgCtrlID());
    FUZZ_CHECK(id == AFX_IDW_DOCKBAR_TOP || (AfxDockBarAlign(id) & dockStyle) ||
                   dockStyle == 0,
               "bar %#x docked on side %#x, which it may not use", bar.GetDlgCtrlID(), id);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static pl::HeadlessBackend b(SIZE{640, 480});
    backend = &b;
    pl::InitPlatform(backend);
    backend->setIdleHook([](int, const char*) { return pl::HeadlessBackend::HookResult::End; });
    static CWinApp theApp("Pellorin"); // no registry key: the profile lives in memory
    app = &theApp;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = pl::res::ParseSettings(std::string(reinterpret_cast<const char*>(data), size));
    if (parsed.outcome != pl::res::SettingsReadResult::Outcome::Loaded) return 0;
    pl::res::SettingsStore& store = app->GetProfileStore();
    for (const std::string& s : store.sectionNames())
        store.removeSection(s);
    for (const auto& [section, keys] : parsed.sections)
        for (const auto& [key, value] : keys)
            store.set(section, key, value);

    const size_t windowsBefore = pl::LiveWindowCount();
    auto* frame = new CFrameWnd; // deletes itself with its window
    LPCSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    FUZZ_CHECK(frame->Create(cls, "Dock", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 610, 450)),
               "no frame");
    auto* status = new CStatusBar;
    status->m_bAutoDelete = TRUE;
    FUZZ_CHECK(status->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR),
               "no status bar");
    const UINT indicators[] = {ID_SEPARATOR};
    status->SetIndicators(indicators, 1);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    std::vector<std::unique_ptr<CFuzzBar>> bars;
    for (const BarKind& kind : kBars) {
        auto bar = std::make_unique<CFuzzBar>();
        FUZZ_CHECK(bar->Create(frame, kind.id, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER),
                   "no bar");
        if (kind.dockStyle) {
            bar->EnableDocking(kind.dockStyle);
            frame->DockControlBar(bar.get());
        }
        bars.push_back(std::move(bar));
    }
    frame->RecalcLayout();
    pl::RunUntilIdle(5000);

    frame->LoadBarState("Dock");
    pl::RunUntilIdle(5000);
    for (size_t i = 0; i < bars.size(); ++i)
        checkBar(*frame, *bars[i], kBars[i].dockStyle);

    // What the frame reports now is a layout that goes through the profile unchanged.
    CDockState now;
    frame->GetDockState(now);
    now.SaveState("Again");
    CDockState loaded;
    loaded.LoadState("Again");
    FUZZ_CHECK(sameLayout(now, loaded), "a layout changed through the profile");

    frame->DestroyWindow();
    pl::RunUntilIdle(5000);
    bars.clear();
    FUZZ_CHECK(pl::LiveWindowCount() == windowsBefore, "%zu windows left behind",
               pl::LiveWindowCount() - windowsBefore);
    return 0;
}
