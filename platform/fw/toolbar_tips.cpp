// Which tool of the toolbar lies under a point: an embedded control first, then a button (its
// command and rectangle); a separator is no tool.
#include "platform/fw/cpoint.h"
#include "platform/fw/toolbar.h"

INT_PTR CToolBar::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
    // Controls placed over separators are tools of their own.
    INT_PTR nHit = CControlBar::OnToolHitTest(point, pTI);
    if (nHit != -1) return nHit;

    int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        CRect rect;
        if (!DefCtrlMessage(TB_GETITEMRECT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(&rect)) ||
            !rect.PtInRect(point))
            continue;
        TBBUTTON button;
        if (!GetButton(i, &button) || (button.fsStyle & TBSTYLE_SEP)) return -1;
        nHit = static_cast<INT_PTR>(static_cast<UINT>(button.idCommand));
        if (pTI && pTI->cbSize >= TTTOOLINFOA_V1_SIZE) {
            pTI->hwnd = m_hWnd;
            pTI->rect = rect;
            pTI->uId = static_cast<UINT_PTR>(nHit);
            pTI->lpszText = LPSTR_TEXTCALLBACK;
        }
        return nHit;
    }
    return -1;
}
