// CToolBar's layout: one row when the bar lies along the top or bottom, one column (every button
// wrapped, separators as lines across) when it docks left or right; the bar's size from the
// buttons the control placed, and the non-client borders and gripper around them.
#include <algorithm>

#include "platform/fw/dc_windows.h"
#include "platform/fw/toolbar.h"
#include "platform/win/gdi/syscolors.h"
#include "platform/win/rect_api.h"

BOOL CToolBar::IsHorzLayout() const {
    if (m_dwStyle & CBRS_FLOATING) return TRUE;
    return (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ALIGN_ANY) == 0;
}

void CToolBar::CommitWraps(BOOL bVertical) {
    int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON button;
        if (!GetButton(i, &button)) continue;
        BYTE state = bVertical ? static_cast<BYTE>(button.fsState | TBSTATE_WRAP)
                               : static_cast<BYTE>(button.fsState & ~TBSTATE_WRAP);
        if (state == button.fsState) continue;
        // By index: TB_SETSTATE finds buttons by command, and the separators all share 0.
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_BYINDEX | TBIF_STATE;
        info.fsState = state;
        DefCtrlMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
    }
    m_bVertical = bVertical;
}

void CToolBar::Layout() {
    m_bDelayedButtonLayout = FALSE;
    if (!m_hWnd) return;
    CommitWraps(!IsHorzLayout());
    Invalidate();
}

CSize CToolBar::ButtonsExtent() const {
    int nCount = GetCount();
    bool any = false;
    CRect all;
    for (int i = 0; i < nCount; ++i) {
        CRect r;
        if (!DefCtrlMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)))
            continue; // hidden
        if (!any)
            all = r;
        else
            all.UnionRect(&all, &r);
        any = true;
    }
    if (!any) return m_sizeButton;
    // The control keeps a margin before the first row and column; the same goes after the last.
    return CSize(all.right + std::max<LONG>(0, all.left), all.bottom + std::max<LONG>(0, all.top));
}

void CToolBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
    // The lines DrawBorders paints, then the bar's borders, then the gripper on the leading side.
    if (m_dwStyle & CBRS_BORDER_LEFT) rect.left += 1;
    if (m_dwStyle & CBRS_BORDER_TOP) rect.top += 1;
    if (m_dwStyle & CBRS_BORDER_RIGHT) rect.right -= 1;
    if (m_dwStyle & CBRS_BORDER_BOTTOM) rect.bottom -= 1;
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
    if ((m_dwStyle & CBRS_GRIPPER) && !(m_dwStyle & CBRS_FLOATING)) {
        if (bHorz)
            rect.left += 8;
        else
            rect.top += 8;
    }
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    if (m_hWnd && (m_bDelayedButtonLayout || m_bVertical != !bHorz)) {
        CommitWraps(!bHorz);
        m_bDelayedButtonLayout = FALSE;
    }
    CSize size = ButtonsExtent();
    CRect probe(0, 0, 10000, 10000);
    CalcInsideRect(probe, bHorz);
    size.cx += probe.left + (10000 - probe.right);
    size.cy += probe.top + (10000 - probe.bottom);
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CToolBar::CalcDynamicLayout(int, DWORD nMode) {
    BOOL bHorz = (nMode & (LM_HORZ | LM_HORZDOCK)) != 0 && !(nMode & LM_VERTDOCK);
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, bHorz);
}

// ---- window messages
// -----------------------------------------------------------------------------

void CToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
    Default();
    // The client area is the buttons alone: the borders and the gripper lie outside it.
    CRect rect(lpncsp->rgrc[0]);
    CalcInsideRect(rect, IsHorzLayout());
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    lpncsp->rgrc[0] = rect;
}

void CToolBar::OnNcPaint() {
    CWindowDC dc(this);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcClient;
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    dc.ExcludeClipRect(&rcClient);
    dc.FillSolidRect(&rcWindow, ::GetSysColor(COLOR_BTNFACE));
    DrawBorders(&dc, rcWindow);
    DrawGripper(&dc, rcWindow);
}

void CToolBar::OnPaint() {
    if (m_bDelayedButtonLayout) Layout();
    Default();
}

BOOL CToolBar::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}

void CToolBar::OnSize(UINT, int, int) {
    Default();
    if (m_bDelayedButtonLayout) Layout();
}
