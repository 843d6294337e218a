// Message-map entries for window messages: ON_WM_xxx() bind a message to the handler of the
// framework's usual name and signature; ON_MESSAGE and ON_REGISTERED_MESSAGE bind any message to
// LRESULT handler(WPARAM, LPARAM); ON_WM_xxx_REFLECT bind a notification a parent reflects back.
// Included by wnd.h.
#pragma once

// Each row of the signature list passes through this macro and becomes one alias, so a row named
// vwii yields AfxPmf_vwii. PL_AFX_WM_ENTRY pastes the same short name onto AfxSig_ and AfxPmf_,
// which makes the signature code and the handler's pointer type come from one word and stay in
// step. ON_WM_SIZE, for example, passes vwii and so stores AfxSig_vwii beside a pointer and thunk
// built from AfxPmf_vwii. A new signature needs both names before an entry can use it. The macro
// is undefined again once the list is expanded.
#define PL_AFX_PMF_ALIAS_ROW(name, type) using AfxPmf_##name = type;
// The aliases must exist wherever an entry macro is expanded, and ThisClass must name the
// handler's class there. Each entry ends in its own comma, so entries follow one another without
// separators. A fixed message stores its number and a null last field. ON_REGISTERED_MESSAGE
// stores 0xC000 and the variable's address instead, so the variable must outlive the map and can
// receive its number after the map is built. Reflected entries add WM_REFLECT_BASE, matching what
// CWnd::ReflectChildNotify sends, so a control can handle WM_DRAWITEM as a parent and its own
// reflected one separately.
PL_AFX_WINDOW_SIGNATURES(PL_AFX_PMF_ALIAS_ROW)
#undef PL_AFX_PMF_ALIAS_ROW

#define PL_AFX_WM_ENTRY(msg, sig, memberFxn)                                                       \
    {static_cast<UINT>(msg),                                                                       \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_##sig,                                                                                 \
     PL_AFX_PMSG(AfxPmf_##sig, memberFxn),                                                         \
     PL_AFX_THUNK(AfxPmf_##sig, memberFxn),                                                        \
     nullptr},

// LRESULT OnMessage(WPARAM wParam, LPARAM lParam)
#define ON_MESSAGE(message, memberFxn) PL_AFX_WM_ENTRY(message, lwl, memberFxn)
// nMessageVariable: a UINT holding the number RegisterWindowMessage returned.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                         \
    {0xC000,                                                                                       \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_lwl,                                                                                   \
     PL_AFX_PMSG(AfxPmf_lwl, memberFxn),                                                           \
     PL_AFX_THUNK(AfxPmf_lwl, memberFxn),                                                          \
     &(nMessageVariable)},

#define ON_WM_ACTIVATE() PL_AFX_WM_ENTRY(WM_ACTIVATE, vwWb, &ThisClass::OnActivate)
#define ON_WM_ACTIVATEAPP() PL_AFX_WM_ENTRY(WM_ACTIVATEAPP, vbd, &ThisClass::OnActivateApp)
#define ON_WM_CANCELMODE() PL_AFX_WM_ENTRY(WM_CANCELMODE, vv, &ThisClass::OnCancelMode)
#define ON_WM_CAPTURECHANGED() PL_AFX_WM_ENTRY(WM_CAPTURECHANGED, vWl, &ThisClass::OnCaptureChanged)
#define ON_WM_CHAR() PL_AFX_WM_ENTRY(WM_CHAR, vwww, &ThisClass::OnChar)
#define ON_WM_CHILDACTIVATE() PL_AFX_WM_ENTRY(WM_CHILDACTIVATE, vv, &ThisClass::OnChildActivate)
#define ON_WM_CLOSE() PL_AFX_WM_ENTRY(WM_CLOSE, vv, &ThisClass::OnClose)
#define ON_WM_COMPAREITEM() PL_AFX_WM_ENTRY(WM_COMPAREITEM, iiCOMPARE, &ThisClass::OnCompareItem)
#define ON_WM_CONTEXTMENU() PL_AFX_WM_ENTRY(WM_CONTEXTMENU, vWp, &ThisClass::OnContextMenu)
#define ON_WM_CREATE() PL_AFX_WM_ENTRY(WM_CREATE, is, &ThisClass::OnCreate)
#define ON_WM_CTLCOLOR() PL_AFX_WM_ENTRY(WM_CTLCOLOR, hDWw, &ThisClass::OnCtlColor)
#define ON_WM_DELETEITEM() PL_AFX_WM_ENTRY(WM_DELETEITEM, viDELETE, &ThisClass::OnDeleteItem)
#define ON_WM_DESTROY() PL_AFX_WM_ENTRY(WM_DESTROY, vv, &ThisClass::OnDestroy)
#define ON_WM_DRAWITEM() PL_AFX_WM_ENTRY(WM_DRAWITEM, viDRAW, &ThisClass::OnDrawItem)
#define ON_WM_ENABLE() PL_AFX_WM_ENTRY(WM_ENABLE, vb, &ThisClass::OnEnable)
#define ON_WM_ENTERIDLE() PL_AFX_WM_ENTRY(WM_ENTERIDLE, vwW, &ThisClass::OnEnterIdle)
#define ON_WM_ENTERMENULOOP() PL_AFX_WM_ENTRY(WM_ENTERMENULOOP, vb, &ThisClass::OnEnterMenuLoop)
#define ON_WM_EXITMENULOOP() PL_AFX_WM_ENTRY(WM_EXITMENULOOP, vb, &ThisClass::OnExitMenuLoop)
#define ON_WM_ENTERSIZEMOVE() PL_AFX_WM_ENTRY(WM_ENTERSIZEMOVE, vv, &ThisClass::OnEnterSizeMove)
#define ON_WM_EXITSIZEMOVE() PL_AFX_WM_ENTRY(WM_EXITSIZEMOVE, vv, &ThisClass::OnExitSizeMove)
#define ON_WM_ERASEBKGND() PL_AFX_WM_ENTRY(WM_ERASEBKGND, bD, &ThisClass::OnEraseBkgnd)
#define ON_WM_GETDLGCODE() PL_AFX_WM_ENTRY(WM_GETDLGCODE, wv, &ThisClass::OnGetDlgCode)
#define ON_WM_GETMINMAXINFO()                                                                      \
    PL_AFX_WM_ENTRY(WM_GETMINMAXINFO, vMINMAX, &ThisClass::OnGetMinMaxInfo)
#define ON_WM_HELPINFO() PL_AFX_WM_ENTRY(WM_HELP, bHELP, &ThisClass::OnHelpInfo)
#define ON_WM_HSCROLL() PL_AFX_WM_ENTRY(WM_HSCROLL, vwwSB, &ThisClass::OnHScroll)
#define ON_WM_VSCROLL() PL_AFX_WM_ENTRY(WM_VSCROLL, vwwSB, &ThisClass::OnVScroll)
#define ON_WM_INITMENU() PL_AFX_WM_ENTRY(WM_INITMENU, vM, &ThisClass::OnInitMenu)
#define ON_WM_INITMENUPOPUP() PL_AFX_WM_ENTRY(WM_INITMENUPOPUP, vMwb, &ThisClass::OnInitMenuPopup)
#define ON_WM_KEYDOWN() PL_AFX_WM_ENTRY(WM_KEYDOWN, vwww, &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() PL_AFX_WM_ENTRY(WM_KEYUP, vwww, &ThisClass::OnKeyUp)
#define ON_WM_SYSKEYDOWN() PL_AFX_WM_ENTRY(WM_SYSKEYDOWN, vwww, &ThisClass::OnSysKeyDown)
#define ON_WM_SYSKEYUP() PL_AFX_WM_ENTRY(WM_SYSKEYUP, vwww, &ThisClass::OnSysKeyUp)
#define ON_WM_SYSCHAR() PL_AFX_WM_ENTRY(WM_SYSCHAR, vwww, &ThisClass::OnSysChar)
#define ON_WM_KILLFOCUS() PL_AFX_WM_ENTRY(WM_KILLFOCUS, vW, &ThisClass::OnKillFocus)
#define ON_WM_SETFOCUS() PL_AFX_WM_ENTRY(WM_SETFOCUS, vW, &ThisClass::OnSetFocus)
#define ON_WM_LBUTTONDBLCLK() PL_AFX_WM_ENTRY(WM_LBUTTONDBLCLK, vwp, &ThisClass::OnLButtonDblClk)
#define ON_WM_LBUTTONDOWN() PL_AFX_WM_ENTRY(WM_LBUTTONDOWN, vwp, &ThisClass::OnLButtonDown)
#define ON_WM_LBUTTONUP() PL_AFX_WM_ENTRY(WM_LBUTTONUP, vwp, &ThisClass::OnLButtonUp)
#define ON_WM_RBUTTONDBLCLK() PL_AFX_WM_ENTRY(WM_RBUTTONDBLCLK, vwp, &ThisClass::OnRButtonDblClk)
#define ON_WM_RBUTTONDOWN() PL_AFX_WM_ENTRY(WM_RBUTTONDOWN, vwp, &ThisClass::OnRButtonDown)
#define ON_WM_RBUTTONUP() PL_AFX_WM_ENTRY(WM_RBUTTONUP, vwp, &ThisClass::OnRButtonUp)
#define ON_WM_MBUTTONDBLCLK() PL_AFX_WM_ENTRY(WM_MBUTTONDBLCLK, vwp, &ThisClass::OnMButtonDblClk)
#define ON_WM_MBUTTONDOWN() PL_AFX_WM_ENTRY(WM_MBUTTONDOWN, vwp, &ThisClass::OnMButtonDown)
#define ON_WM_MBUTTONUP() PL_AFX_WM_ENTRY(WM_MBUTTONUP, vwp, &ThisClass::OnMButtonUp)
#define ON_WM_MDIACTIVATE() PL_AFX_WM_ENTRY(WM_MDIACTIVATE, vbWW, &ThisClass::OnMDIActivate)
#define ON_WM_MEASUREITEM() PL_AFX_WM_ENTRY(WM_MEASUREITEM, viMEASURE, &ThisClass::OnMeasureItem)
#define ON_WM_MENUCHAR() PL_AFX_WM_ENTRY(WM_MENUCHAR, lwwM, &ThisClass::OnMenuChar)
#define ON_WM_MENUSELECT() PL_AFX_WM_ENTRY(WM_MENUSELECT, vwwh, &ThisClass::OnMenuSelect)
#define ON_WM_MOUSEACTIVATE() PL_AFX_WM_ENTRY(WM_MOUSEACTIVATE, iWww, &ThisClass::OnMouseActivate)
#define ON_WM_MOUSEHOVER() PL_AFX_WM_ENTRY(WM_MOUSEHOVER, vwp, &ThisClass::OnMouseHover)
#define ON_WM_MOUSELEAVE() PL_AFX_WM_ENTRY(WM_MOUSELEAVE, vv, &ThisClass::OnMouseLeave)
#define ON_WM_MOUSEMOVE() PL_AFX_WM_ENTRY(WM_MOUSEMOVE, vwp, &ThisClass::OnMouseMove)
#define ON_WM_MOUSEWHEEL() PL_AFX_WM_ENTRY(WM_MOUSEWHEEL, bwsp, &ThisClass::OnMouseWheel)
#define ON_WM_MOVE() PL_AFX_WM_ENTRY(WM_MOVE, vii, &ThisClass::OnMove)
#define ON_WM_MOVING() PL_AFX_WM_ENTRY(WM_MOVING, vwRECT, &ThisClass::OnMoving)
#define ON_WM_SIZING() PL_AFX_WM_ENTRY(WM_SIZING, vwRECT, &ThisClass::OnSizing)
#define ON_WM_NCACTIVATE() PL_AFX_WM_ENTRY(WM_NCACTIVATE, bb, &ThisClass::OnNcActivate)
#define ON_WM_NCCALCSIZE() PL_AFX_WM_ENTRY(WM_NCCALCSIZE, vbCALC, &ThisClass::OnNcCalcSize)
#define ON_WM_NCCREATE() PL_AFX_WM_ENTRY(WM_NCCREATE, bs, &ThisClass::OnNcCreate)
#define ON_WM_NCDESTROY() PL_AFX_WM_ENTRY(WM_NCDESTROY, vv, &ThisClass::OnNcDestroy)
#define ON_WM_NCHITTEST() PL_AFX_WM_ENTRY(WM_NCHITTEST, lp, &ThisClass::OnNcHitTest)
#define ON_WM_NCLBUTTONDBLCLK()                                                                    \
    PL_AFX_WM_ENTRY(WM_NCLBUTTONDBLCLK, vwp, &ThisClass::OnNcLButtonDblClk)
#define ON_WM_NCLBUTTONDOWN() PL_AFX_WM_ENTRY(WM_NCLBUTTONDOWN, vwp, &ThisClass::OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() PL_AFX_WM_ENTRY(WM_NCLBUTTONUP, vwp, &ThisClass::OnNcLButtonUp)
#define ON_WM_NCMOUSEMOVE() PL_AFX_WM_ENTRY(WM_NCMOUSEMOVE, vwp, &ThisClass::OnNcMouseMove)
#define ON_WM_NCRBUTTONDOWN() PL_AFX_WM_ENTRY(WM_NCRBUTTONDOWN, vwp, &ThisClass::OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() PL_AFX_WM_ENTRY(WM_NCRBUTTONUP, vwp, &ThisClass::OnNcRButtonUp)
#define ON_WM_NCPAINT() PL_AFX_WM_ENTRY(WM_NCPAINT, vv, &ThisClass::OnNcPaint)
#define ON_WM_PAINT() PL_AFX_WM_ENTRY(WM_PAINT, vv, &ThisClass::OnPaint)
#define ON_WM_PARENTNOTIFY() PL_AFX_WM_ENTRY(WM_PARENTNOTIFY, vwl, &ThisClass::OnParentNotify)
#define ON_WM_QUERYDRAGICON() PL_AFX_WM_ENTRY(WM_QUERYDRAGICON, hv, &ThisClass::OnQueryDragIcon)
#define ON_WM_SETCURSOR() PL_AFX_WM_ENTRY(WM_SETCURSOR, bWww, &ThisClass::OnSetCursor)
#define ON_WM_SETTINGCHANGE() PL_AFX_WM_ENTRY(WM_SETTINGCHANGE, vws, &ThisClass::OnSettingChange)
#define ON_WM_SHOWWINDOW() PL_AFX_WM_ENTRY(WM_SHOWWINDOW, vbw, &ThisClass::OnShowWindow)
#define ON_WM_SIZE() PL_AFX_WM_ENTRY(WM_SIZE, vwii, &ThisClass::OnSize)
#define ON_WM_STYLECHANGED() PL_AFX_WM_ENTRY(WM_STYLECHANGED, viSTYLE, &ThisClass::OnStyleChanged)
#define ON_WM_STYLECHANGING()                                                                      \
    PL_AFX_WM_ENTRY(WM_STYLECHANGING, viSTYLE, &ThisClass::OnStyleChanging)
#define ON_WM_SYSCOLORCHANGE() PL_AFX_WM_ENTRY(WM_SYSCOLORCHANGE, vv, &ThisClass::OnSysColorChange)
#define ON_WM_SYSCOMMAND() PL_AFX_WM_ENTRY(WM_SYSCOMMAND, vwl, &ThisClass::OnSysCommand)
#define ON_WM_TIMER() PL_AFX_WM_ENTRY(WM_TIMER, vt, &ThisClass::OnTimer)
#define ON_WM_WINDOWPOSCHANGED()                                                                   \
    PL_AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, vPOS, &ThisClass::OnWindowPosChanged)
#define ON_WM_WINDOWPOSCHANGING()                                                                  \
    PL_AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, vPOS, &ThisClass::OnWindowPosChanging)

// ---- reflected back to the control that sent them
// ------------------------------------------------ void DrawItem(LPDRAWITEMSTRUCT)
#define ON_WM_DRAWITEM_REFLECT()                                                                   \
    PL_AFX_WM_ENTRY(WM_DRAWITEM + WM_REFLECT_BASE, rDRAW, &ThisClass::DrawItem)
// void MeasureItem(LPMEASUREITEMSTRUCT)
#define ON_WM_MEASUREITEM_REFLECT()                                                                \
    PL_AFX_WM_ENTRY(WM_MEASUREITEM + WM_REFLECT_BASE, rMEASURE, &ThisClass::MeasureItem)
// void DeleteItem(LPDELETEITEMSTRUCT)
#define ON_WM_DELETEITEM_REFLECT()                                                                 \
    PL_AFX_WM_ENTRY(WM_DELETEITEM + WM_REFLECT_BASE, rDELETE, &ThisClass::DeleteItem)
// int CompareItem(LPCOMPAREITEMSTRUCT)
#define ON_WM_COMPAREITEM_REFLECT()                                                                \
    PL_AFX_WM_ENTRY(WM_COMPAREITEM + WM_REFLECT_BASE, rCOMPARE, &ThisClass::CompareItem)
// HBRUSH CtlColor(CDC* pDC, UINT nCtlColor): a null brush lets the parent answer instead
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    PL_AFX_WM_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, rCTLCOLOR, &ThisClass::CtlColor)
// void HScroll(UINT nSBCode, UINT nPos), void VScroll(UINT nSBCode, UINT nPos)
#define ON_WM_HSCROLL_REFLECT()                                                                    \
    PL_AFX_WM_ENTRY(WM_HSCROLL + WM_REFLECT_BASE, rSCROLL, &ThisClass::HScroll)
#define ON_WM_VSCROLL_REFLECT()                                                                    \
    PL_AFX_WM_ENTRY(WM_VSCROLL + WM_REFLECT_BASE, rSCROLL, &ThisClass::VScroll)
// void ParentNotify(UINT message, LPARAM lParam)
#define ON_WM_PARENTNOTIFY_REFLECT()                                                               \
    PL_AFX_WM_ENTRY(WM_PARENTNOTIFY + WM_REFLECT_BASE, vwl, &ThisClass::ParentNotify)
