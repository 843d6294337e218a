/*
 * Takes the border off each pane once the base class has set the panes up, and draws a thin frame
 * round each one after the default painting.
 */
#include "controls/statusbar_quor.h"

#include "draw/pen_selector.h"
#include "platform/fw/dc_windows.h"
#include "platform/win/comctl.h"
#include "platform/win/gdi.h"

IMPLEMENT_DYNAMIC(CStatusBarQuor, CStatusBar)

BEGIN_MESSAGE_MAP(CStatusBarQuor, CStatusBar)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CStatusBarQuor::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    if (!CStatusBar::SetIndicators(lpIDArray, nIDCount)) return FALSE;
    SendMessage(SB_SETMINHEIGHT, 20, 0);
    for (int i = 0; i < nIDCount; ++i) {
        UINT nID, nStyle;
        int cxWidth;
        // Read first, because SetPaneInfo replaces id, style and width together.
        GetPaneInfo(i, nID, nStyle, cxWidth);
        SetPaneInfo(i, nID, nStyle | SBPS_NOBORDERS, cxWidth);
    }
    return TRUE;
}

void CStatusBarQuor::OnPaint() {
    Default();
    // Default has already completed the paint cycle, so this draws through a client DC.
    CClientDC dc(this);
    CPenSelector pen(dc.GetSafeHdc(), GetSysColor(COLOR_BTNSHADOW));
    dc.SelectStockObject(NULL_BRUSH);
    for (int i = 0; i < GetCount(); ++i) {
        CRect rect;
        GetItemRect(i, &rect);
        dc.Rectangle(&rect);
    }
}
