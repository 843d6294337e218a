// CScrollBar: the framework's wrapper of a scroll-bar control, the type scroll messages hand to
// OnHScroll and OnVScroll.
#pragma once

#include "platform/fw/wnd.h"

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)

public:
    CScrollBar() = default;

    // The control's object: the permanent one when it is a scroll bar, else a temporary one.
    // Null for a null handle (a window's own scroll bars).
    static CScrollBar* FromHandleScrollBar(HWND hWnd);

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
};
