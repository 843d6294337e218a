#include "controls/list_box_quor.h"

#include "draw/pen_selector.h"
#include "platform/fw/crect.h"
#include "platform/fw/dc_windows.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/syscolors.h"

BEGIN_MESSAGE_MAP(CListBoxQuor, CListBox)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, &CListBoxQuor::OnMouseLeave)
ON_WM_NCPAINT()
END_MESSAGE_MAP()

void CListBoxQuor::PreSubclassWindow() {
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    // Recalculated at once: one pixel of border instead of two of sunken edge.
    ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    m_tracker.Init(m_hWnd, TRACK_FRAMECHANGED);
}

void CListBoxQuor::OnMouseMove(UINT, CPoint) {
    Default();
    m_tracker.OnMouseMove(nullptr);
}

LRESULT CListBoxQuor::OnMouseLeave(WPARAM, LPARAM) {
    m_tracker.OnMouseLeave(nullptr);
    return 0;
}

void CListBoxQuor::OnNcPaint() {
    Default(); // the border, and the scroll bar when there is one
    CWindowDC dc(this);
    CRect rect;
    GetWindowRect(&rect);
    CPenSelector pen(dc.GetSafeHdc(),
                     ::GetSysColor(m_tracker.IsHover() ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
    dc.SelectStockObject(NULL_BRUSH);
    // Exactly over the WS_BORDER border.
    dc.Rectangle(0, 0, rect.Width(), rect.Height());
}
