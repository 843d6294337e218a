/*
 * Wraps the system scroll-bar control: each call turns into one SBM_ message to the window, and
 * the object keeps no position or range of its own. The control is therefore the only holder of
 * that state.
 */
#include "platform/fw/scrollbar.h"

#include "platform/fw/wnd_map.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CScrollBar* CScrollBar::FromHandleScrollBar(HWND hWnd) {
    return AfxFromHandleAs<CScrollBar>(hWnd);
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const {
    return static_cast<int>(SendMessage(SBM_GETPOS));
}

// Returns the position the control had before the call.
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) {
    return static_cast<int>(SendMessage(SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw));
}

void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
    SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMinPos),
                reinterpret_cast<LPARAM>(lpMaxPos));
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
    // SBM_SETRANGE changes the range without repainting, so a redraw needs the other message.
    SendMessage(bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(nMinPos), nMaxPos);
}

// The caller's fMask decides which fields are applied. The position the control answers with is
// dropped, and the result is TRUE in every case.
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    SendMessage(SBM_SETSCROLLINFO, static_cast<WPARAM>(bRedraw),
                reinterpret_cast<LPARAM>(lpScrollInfo));
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // Replaces any mask the caller left in the structure; nMask alone selects the fields to fill.
    lpScrollInfo->fMask = nMask;
    return static_cast<BOOL>(
        SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpScrollInfo)));
}
