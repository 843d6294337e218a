// The tooltip side of CWnd: which tool lies under a point.
#include "platform/fw/cpoint.h"
#include "platform/fw/wnd.h"
#include "platform/win/comctl.h"

INT_PTR CWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
    // A child control is a tool of its own, named by its id; a disabled one still shows its tip,
    // which WindowFromPoint would not find. A hidden one is no tool: it may stand over what
    // shows in its place (a bar docked on a side hides its find box over its buttons).
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE);
    if (!hWndChild || hWndChild == m_hWnd) return -1;

    // The tip of a control asks its text back and stands centred below the control.
    if (pTI && pTI->cbSize >= TTTOOLINFOA_V1_SIZE) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        pTI->uFlags |= TTF_IDISHWND | TTF_CENTERTIP;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return ::GetDlgCtrlID(hWndChild);
}
