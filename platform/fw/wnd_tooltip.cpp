// The tooltip side of CWnd: which tool lies under a point.
#include "platform/fw/cpoint.h"
#include "platform/fw/wnd.h"

INT_PTR CWnd::OnToolHitTest(CPoint point, tagTOOLINFOA*) const {
    // A child control is a tool of its own, named by its id. ChildWindowFromPoint is used rather
    // than WindowFromPoint, which would skip disabled controls.
    HWND hWndChild = ::ChildWindowFromPoint(m_hWnd, point);
    if (!hWndChild || hWndChild == m_hWnd) return -1;
    return ::GetDlgCtrlID(hWndChild);
}
