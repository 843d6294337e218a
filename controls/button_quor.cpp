/*
 * Paints an owner-drawn push button whose look depends on the item state and on whether the mouse
 * is over it. Mouse move and leave messages go to the hover tracker, which is bound to the window
 * handle at subclassing. DrawItem later reads the tracker's hover state, picks one pen, fill and
 * text colour, and draws face, caption and focus frame in that order.
 */
#include "controls/button_quor.h"

#include "draw/brush_selector.h"
#include "draw/buffer_dc.h"
#include "draw/color_model.h"
#include "draw/pen_selector.h"
#include "platform/fw/cstring.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/syscolors.h"

BEGIN_MESSAGE_MAP(CButtonQuor, CButton)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, &CButtonQuor::OnMouseLeave)
END_MESSAGE_MAP()

void CButtonQuor::PreSubclassWindow() {
    // BS_OWNERDRAW over BS_PUSHBUTTON or BS_DEFPUSHBUTTON: the parent's WM_DRAWITEM comes back
    // to DrawItem.
    ModifyStyle(0, BS_OWNERDRAW);
    m_tracker.Init(m_hWnd, TRACK_INVALIDATE);
}

void CButtonQuor::OnMouseMove(UINT, CPoint) {
    // The button's own mouse handling runs first, then the tracker sees the move.
    Default();
    m_tracker.OnMouseMove(nullptr);
}

LRESULT CButtonQuor::OnMouseLeave(WPARAM, LPARAM) {
    m_tracker.OnMouseLeave(nullptr);
    return 0;
}

void CButtonQuor::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const RECT none{0, 0, 0, 0};
    CBufferDC dc(lpDrawItemStruct->hDC, &none); // covers the item context's clip box
    CRect rect(lpDrawItemStruct->rcItem);
    CString text;
    GetWindowText(text);

    // The dialog's font is not used: the flat face always shows the GUI font.
    HGDIOBJ hOldFont = nullptr;
    if (HGDIOBJ hFont = ::GetStockObject(DEFAULT_GUI_FONT)) hOldFont = dc.SelectObject(hFont);

    // Declared after dc, so both selectors are destroyed before the context they hold.
    CPenSelector pen(dc.GetSafeHdc(), COLORREF(-1));
    CBrushSelector brush(dc.GetSafeHdc(), COLORREF(-1));

    const UINT state = lpDrawItemStruct->itemState;
    const bool focused = (state & ODS_FOCUS) != 0;
    if (focused) {
        rect.InflateRect(-1, -1);
    } else {
        // Asked only when unfocused, so a focused default button is inset once, not twice. The
        // reply carries the default id in its low word.
        const LRESULT defId = ::SendMessage(::GetParent(m_hWnd), DM_GETDEFID, 0, 0);
        if (LOWORD(defId) == GetDlgCtrlID()) rect.InflateRect(-1, -1);
    }

    const bool disabled = (state & ODS_DISABLED) != 0;
    const bool pressed = (state & ODS_SELECTED) != 0;
    const bool hot = m_tracker.IsHover() != FALSE;
    COLORREF textColour;
    // The order sets the precedence: disabled beats pressed, and pressed beats hot.
    if (disabled) {
        pen.SetColor(GetSysColor(COLOR_BTNSHADOW));
        brush.SetColor(AdjustLumSat(GetSysColor(COLOR_BTNFACE), -10, 0));
        textColour = GetSysColor(COLOR_GRAYTEXT);
    } else if (pressed) {
        pen.SetColor(GetSysColor(COLOR_HIGHLIGHT));
        brush.SetColor(AdjustLumSat(GetSysColor(COLOR_HIGHLIGHT), 50, -50));
        textColour = RGB(240, 240, 240);
    } else if (hot) {
        pen.SetColor(GetSysColor(COLOR_HIGHLIGHT));
        brush.SetColor(AdjustLumSat(GetSysColor(COLOR_HIGHLIGHT), 80, -66));
        textColour = RGB(0, 0, 0);
    } else {
        pen.SetColor(GetSysColor(COLOR_BTNSHADOW));
        brush.SetColor(AdjustLumSat(GetSysColor(COLOR_BTNFACE), -10, 0));
        textColour = GetSysColor(COLOR_BTNTEXT);
    }
    dc.SetTextColor(textColour);

    dc.Rectangle(&rect);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
        // The caption is already drawn, so this inset moves only the focus frame. An item of
        // 0,0,75,23 has its face at 1,1,74,22 and its frame at 4,4,71,19.
        rect.InflateRect(-3, -3);
        dc.DrawFocusRect(&rect);
    }
    if (hOldFont) dc.SelectObject(hOldFont);
}
