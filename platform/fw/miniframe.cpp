#include "platform/fw/miniframe.h"

#include "platform/fw/cpoint.h"
#include "platform/fw/wnd_class.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
ON_WM_NCACTIVATE()
ON_WM_ACTIVATE()
ON_WM_NCHITTEST()
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

BOOL CMiniFrameWnd::Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName,
                             DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    m_strTitle = lpWindowName ? lpWindowName : "";
    // A top-level window's "menu" argument is a menu, so only a child carries the id there.
    HMENU hMenu =
        (dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
    // On failure PostNcDestroy has run (from the window's destruction, a refused PreCreateWindow
    // or a window that never came to be), so the result is all that is left to look at.
    return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top,
                          AfxGetSafeHwnd(pParentWnd), hMenu);
}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (cs.style & (MFS_4THICKFRAME | MFS_THICKFRAME)) cs.style |= WS_THICKFRAME;
    // A caption on a mini frame is the small one of a tool window.
    if ((cs.style & WS_CAPTION) == WS_CAPTION) cs.dwExStyle |= WS_EX_TOOLWINDOW;
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive) {
    BOOL bResult = static_cast<BOOL>(Default());
    if (bActive && (GetStyle() & MFS_SYNCACTIVE)) {
        // The owner has just been told it lost activation to us: its caption shows active again.
        if (HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER))
            ::SendMessageA(hOwner, WM_NCACTIVATE, TRUE, 0);
    }
    return bResult;
}

void CMiniFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState != WA_INACTIVE || !(GetStyle() & MFS_SYNCACTIVE)) return;
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    HWND hOther = AfxGetSafeHwnd(pWndOther);
    // Activation going to the owner repaints its caption itself; anywhere else it goes inactive.
    if (hOwner && hOther != hOwner && ::IsWindow(hOwner))
        ::SendMessageA(hOwner, WM_NCACTIVATE, FALSE, 0);
}

LRESULT CMiniFrameWnd::OnNcHitTest(CPoint point) {
    LRESULT nHit = CFrameWnd::OnNcHitTest(point);
    DWORD dwStyle = GetStyle();
    if ((dwStyle & MFS_BLOCKSYSMENU) && nHit == HTSYSMENU) return HTCAPTION;
    if ((dwStyle & MFS_MOVEFRAME) &&
        ((nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT) || nHit == HTBORDER))
        return HTCAPTION;
    if (dwStyle & MFS_4THICKFRAME) {
        if (nHit == HTTOPLEFT || nHit == HTTOPRIGHT) return HTTOP;
        if (nHit == HTBOTTOMLEFT || nHit == HTBOTTOMRIGHT) return HTBOTTOM;
    }
    return nHit;
}

void CMiniFrameWnd::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((GetStyle() & MFS_BLOCKSYSMENU) && (nID & 0xFFF0) == SC_KEYMENU) return;
    CFrameWnd::OnSysCommand(nID, lParam);
}
