#include "popup/popup.h"

#include "draw/color_model.h"
#include "draw/pen_selector.h"
#include "platform/fw/dc.h"
#include "platform/fw/dc_windows.h"
#include "platform/win/gdi/syscolors.h"

IMPLEMENT_DYNCREATE(CPopup, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CPopup, CMiniFrameWnd)
ON_WM_ERASEBKGND()
ON_WM_ACTIVATE()
ON_WM_CANCELMODE()
ON_MESSAGE(WM_DESTROYPOPUP, &CPopup::OnDestroyPopup)
ON_WM_NCPAINT()
END_MESSAGE_MAP()

CPopup::~CPopup() = default;

BOOL CPopup::Display(CWnd* pControl, CWnd* pCaller, const RECT& rcCaller, IPopupClient* pClient,
                     DWORD dwStyle) {
    // Until Create is called there is no window whose destruction would free the object, so each
    // early exit deletes it here.
    if (!pControl) {
        delete this;
        return FALSE;
    }
    m_pControl = pControl;
    m_pCaller = pCaller;
    m_rcCaller = rcCaller;
    m_pClient = pClient;
    if (m_pClient && !m_pClient->OnInit()) {
        delete this;
        return FALSE;
    }

    CRect rc;
    // Measured after OnInit, so a size the client gives the control there counts. Only the size is
    // used; the position comes from the anchor.
    pControl->GetWindowRect(&rc);
    if (rc.Width() == 0 || rc.Height() == 0) {
        delete this;
        return FALSE;
    }
    bool bInset = false;
    if (dwStyle & WS_DLGFRAME) {
        rc.InflateRect(4, 4);
        bInset = true;
    }
    // One pixel for each side: a control of 144 by 159 gives a panel of 146 by 161.
    if (dwStyle & WS_BORDER) {
        rc.right += 2;
        rc.bottom += 2;
    }
    const int w = rc.Width(), h = rc.Height();

    // Below the anchor, left edges together; then whatever keeps the panel on the screen. A panel
    // that ends exactly at the screen's edge stays where it is.
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1024 wide, a panel of 200 at an anchor from 900 to 940 would end at 1100, so it
    // moves to 740 and ends at 940. The tests against 0 come last: a panel larger than the screen
    // keeps its top left corner visible.
    int x = rcCaller.left, y = rcCaller.bottom;
    if (x + w > cx) x = rcCaller.right - w;
    if (y + h > cy) y = rcCaller.top - h;
    if (x + w > cx) x = cx - w;
    if (y + h > cy) y = cy - h;
    if (x < 0) x = 0;
    if (y < 0) y = 0;

    DWORD dwWndStyle = dwStyle | WS_POPUP;
    if (pCaller) dwWndStyle |= MFS_SYNCACTIVE;
    // A failed creation has already deleted this object through PostNcDestroy.
    if (!Create(nullptr, "", dwWndStyle, CRect(x, y, x + w, y + h), pControl->GetParent(), 0))
        return FALSE;

    // The old parent is kept for Close. The move to the corner must follow, because a child's
    // position is relative to its new parent.
    m_hWndOldParent = ::SetParent(pControl->m_hWnd, m_hWnd);
    pControl->SetWindowPos(nullptr, bInset ? 1 : 0, bInset ? 1 : 0, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER);
    pControl->ShowWindow(SW_SHOW);
    EnableToolTips(TRUE);
    ShowWindow(SW_SHOW);
    if (m_pClient) m_pClient->OnShow();
    return TRUE;
}

void CPopup::Close(bool bAbort, bool bSetFocus) {
    if (m_pClient) m_pClient->OnHide(bAbort);
    if (m_pControl) {
        // A press in the control may have taken the capture whose release closed the panel
        // before the control saw it: hidden, it would keep every click that follows.
        HWND hCapture = ::GetCapture();
        if (hCapture && (hCapture == m_pControl->m_hWnd || ::IsChild(m_pControl->m_hWnd, hCapture)))
            ::ReleaseCapture();
        m_pControl->ShowWindow(SW_HIDE);
        ::SetParent(m_pControl->m_hWnd, m_hWndOldParent);
    }
    // Close runs inside this window's own message handling: the window goes later.
    if (!m_bClosing) {
        m_bClosing = true;
        PostMessage(WM_DESTROYPOPUP, 0, 0);
    }
    if (bSetFocus && m_pCaller) m_pCaller->SetFocus();
}

INT_PTR CPopup::OnToolHitTest(CPoint, TOOLINFO*) const {
    return -1;
}

// Windows other than the control, the panel itself included, are referred to GetChildClient.
IPopupClient* CPopup::ClientFor(HWND hWnd) const {
    if (!m_pClient) return nullptr;
    if (m_pControl && hWnd == m_pControl->m_hWnd) return m_pClient;
    return m_pClient->GetChildClient(hWnd);
}

BOOL CPopup::PreTranslateMessage(MSG* pMsg) {
    // Tested before the client is asked, so Escape cancels whatever the client would answer.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        Close(true, true);
        return TRUE;
    }
    int nResult = PCR_DEFAULT;
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_LBUTTONDOWN ||
        pMsg->message == WM_LBUTTONUP) {
        if (IPopupClient* pTarget = ClientFor(pMsg->hwnd)) {
            // For a key these words are the repeat count and the key flags, for the mouse x and y.
            // The casts keep the sign: 0xFFFB is -5, a point left of the window, not 65531.
            const auto lo = LOWORD(pMsg->lParam), hi = HIWORD(pMsg->lParam);
            const CPoint point(static_cast<short>(lo), static_cast<short>(hi));
            const UINT nFlags = static_cast<UINT>(pMsg->wParam);
            if (pMsg->message == WM_KEYDOWN)
                nResult = pTarget->OnKeyDown(nFlags, lo, hi);
            else if (pMsg->message == WM_LBUTTONDOWN)
                nResult = pTarget->OnLButtonDown(nFlags, point);
            else
                nResult = pTarget->OnLButtonUp(nFlags, point);
        }
    }
    switch (nResult) {
    case PCR_HANDLED:
        return TRUE;
    case PCR_CLOSE:
        Close(false, true);
        return TRUE;
    case PCR_CANCEL:
        Close(true, true);
        return TRUE;
    default:
        return CMiniFrameWnd::PreTranslateMessage(pMsg);
    }
}

// The last call the window makes, so nothing may touch the object afterwards.
void CPopup::PostNcDestroy() {
    delete this;
}

BOOL CPopup::OnEraseBkgnd(CDC* pDC) {
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CPopup::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CMiniFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // A click elsewhere cancels the panel and leaves the focus where the click put it.
    if (nState == WA_INACTIVE && !m_bClosing) Close(true, false);
}

void CPopup::OnCancelMode() {
    if (!m_bClosing) Close(true, false);
}

LRESULT CPopup::OnDestroyPopup(WPARAM, LPARAM) {
    // The object is gone when this returns; no member may be used after it.
    DestroyWindow();
    return 0;
}

void CPopup::OnNcPaint() {
    Default();
    const DWORD dwStyle = GetStyle();
    if (!(dwStyle & WS_BORDER) || !(dwStyle & PPS_ANCHORBORDER)) return;

    // The border again, in the toolbar's background colour over the anchor's width on the edge
    // that touches it, so that the panel and the button's outline read as one shape.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const int W = rcWindow.Width(), H = rcWindow.Height();
    const int a = m_rcCaller.right - m_rcCaller.left;
    CWindowDC dc(this);
    CPenSelector pen(dc.GetSafeHdc(), AdjustLumSat(::GetSysColor(COLOR_BTNFACE), 20, 0));
    // True when the panel opened directly below the anchor. When it was flipped above, its bottom
    // edge is the open one.
    if (rcWindow.top == m_rcCaller.bottom) {
        dc.MoveTo(1, 0);
        // LineTo leaves out its end point. With a = 40 the background colour covers x 1 to 38 and
        // the shadow starts at 39; the final line runs to -1 so that the corner at 0 is drawn too.
        dc.LineTo(a - 1, 0);
        pen.SetColor(::GetSysColor(COLOR_BTNSHADOW));
        dc.LineTo(W - 1, 0);
        dc.LineTo(W - 1, H - 1);
        dc.LineTo(0, H - 1);
        dc.LineTo(0, -1);
    } else {
        dc.MoveTo(1, H - 1);
        dc.LineTo(a - 1, H - 1);
        pen.SetColor(::GetSysColor(COLOR_BTNSHADOW));
        dc.LineTo(W - 1, H - 1);
        dc.LineTo(W - 1, 0);
        dc.LineTo(0, 0);
        dc.LineTo(0, H);
    }
}
