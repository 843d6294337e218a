/*
 * Finds a control's separator by command id and, given that index, brings the separator's hidden
 * bit and the control's window into line with the bar's current style; nothing is remembered
 * between calls, so placement has to run again after the bar is docked elsewhere or laid out anew.
 */
#include "app/toolbar_place_holder.h"

#include "platform/fw/framewnd.h"
#include "platform/fw/toolbar.h"

int FindPlaceHolder(const CToolBar& bar, unsigned nIDWanted) {
    int nCount = bar.GetCount();
    for (int i = 0; i < nCount; ++i) {
        UINT nID, nStyle;
        int iImage;
        bar.GetButtonInfo(i, nID, nStyle, iImage);
        if (nID == nIDWanted && (nStyle & TBBS_SEPARATOR)) return i;
    }
    return -1;
}

void PlaceInHolder(CFrameWnd* pFrame, CToolBar& bar, int nHolder, CWnd& wnd) {
    if (!wnd.m_hWnd || nHolder < 0) return;
    DWORD dwBar = bar.GetBarStyle();
    bool bShow = (dwBar & CBRS_FLOATING) || (dwBar & CBRS_ORIENT_HORZ);
    UINT nStyle = bar.GetButtonStyle(nHolder);
    UINT nWanted = bShow ? (nStyle & ~TBBS_HIDDEN) : (nStyle | TBBS_HIDDEN);
    if (nWanted != nStyle) bar.SetButtonStyle(nHolder, nWanted);
    if (!bShow) {
        if (wnd.IsWindowVisible()) {
            // Focus is read before the window is hidden; the child test catches a control whose
            // inner edit field has the keyboard.
            HWND hFocus = ::GetFocus();
            bool bHadFocus = hFocus && (hFocus == wnd.m_hWnd || ::IsChild(wnd.m_hWnd, hFocus));
            wnd.ShowWindow(SW_HIDE);
            if (bHadFocus && pFrame) {
                CFrameWnd* pActive = pFrame->GetActiveFrame();
                if (pActive) pActive->SetFocus();
            }
        }
        return;
    }
    // A pending layout is done first, or GetItemRect could give the holder's old place.
    if (bar.m_bDelayedButtonLayout) bar.Layout();
    CRect rc;
    bar.GetItemRect(nHolder, &rc);
    CRect now;
    wnd.GetWindowRect(&now);
    bar.ScreenToClient(&now);
    if (now.TopLeft() != rc.TopLeft())
        wnd.SetWindowPos(nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!wnd.IsWindowVisible()) wnd.ShowWindow(SW_SHOWNOACTIVATE);
}
