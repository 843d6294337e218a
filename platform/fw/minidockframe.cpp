#include "platform/fw/minidockframe.h"

#include <algorithm>

#include "platform/fw/afxres.h"
#include "platform/fw/cpoint.h"
#include "platform/fw/dockcontext.h"
#include "platform/fw/wnd_class.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
ON_WM_CLOSE()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCLBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

// Narrower than this, the caption has no room for its close button.
constexpr int kMinClientWidth = 32;

} // namespace

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;

CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

CSize CMiniDockFrameWnd::WindowSizeFor(CSize client) {
    RECT r{0, 0, std::max<LONG>(client.cx, kMinClientWidth), client.cy};
    ::AdjustWindowRectEx(&r, kMiniDockFrameStyle, FALSE, kMiniDockFrameExStyle);
    return CSize(r.right - r.left, r.bottom - r.top);
}

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle) {
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    CSize size = WindowSizeFor(CSize(0, 0));
    // A failed creation has deleted this object (PostNcDestroy): touch nothing then.
    if (!CFrameWnd::Create(lpszClass, "", kMiniDockFrameStyle, CRect(0, 0, size.cx, size.cy),
                           pParent, nullptr, kMiniDockFrameExStyle))
        return FALSE;
    DWORD align = (dwBarStyle & CBRS_ALIGN_ANY) ? (dwBarStyle & CBRS_ALIGN_ANY) : CBRS_ALIGN_TOP;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | align, AFX_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();
        return FALSE;
    }
    // The floating dock bar belongs to the frame the bar docks in, not to this tool window.
    RemoveControlBar(&m_wndDockBar);
    m_wndDockBar.m_pDockSite = dynamic_cast<CFrameWnd*>(pParent);
    return TRUE;
}

CControlBar* CMiniDockFrameWnd::GetFloatingBar() const {
    std::vector<CControlBar*> bars = m_wndDockBar.GetDockedBars();
    return bars.empty() ? nullptr : bars.front();
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd || !m_wndDockBar.m_hWnd || m_bInRecalcLayout) return;
    m_bInRecalcLayout = TRUE;
    CSize client = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
    CSize window = WindowSizeFor(client);
    CRect now;
    GetWindowRect(&now);
    if (now.Width() != window.cx || now.Height() != window.cy)
        SetWindowPos(nullptr, 0, 0, window.cx, window.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect inside;
    GetClientRect(&inside);
    m_wndDockBar.SetWindowPos(nullptr, 0, 0, inside.Width(), inside.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndDockBar.LayoutBars(inside.Width());
    m_bInRecalcLayout = FALSE;
    m_nIdleFlags &= ~idleLayout;
}

void CMiniDockFrameWnd::OnClose() {
    std::vector<CControlBar*> bars = m_wndDockBar.GetDockedBars();
    if (bars.empty()) {
        DestroyWindow();
        return;
    }
    // Closing hides the bars, which hides the window; showing a bar again brings both back.
    for (CControlBar* pBar : bars) {
        if (CFrameWnd* pSite = pBar->m_pDockSite)
            pSite->ShowControlBar(pBar, FALSE, FALSE);
        else
            pBar->ShowWindow(SW_HIDE);
    }
    if (IsWindowVisible()) ShowWindow(SW_HIDE);
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    CControlBar* pBar = GetFloatingBar();
    if (nHitTest == HTCAPTION && pBar && pBar->m_pDockContext) {
        // The caption moves the bar, not just the window: dropped over a side it docks there.
        pBar->m_pDockContext->StartDrag(point);
        return;
    }
    Default();
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
    CControlBar* pBar = GetFloatingBar();
    if (nHitTest == HTCAPTION && pBar && pBar->m_pDockContext) {
        pBar->m_pDockContext->ToggleDocking();
        return;
    }
    CFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}
