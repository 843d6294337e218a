// What the owner-drawn controls share: a parent's WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM
// and WM_DELETEITEM turned into calls of the control object's own virtuals.
#pragma once

#include "platform/win/window.h"

template <class TControl>
BOOL AfxOwnerDrawNotify(TControl& control, UINT message, LPARAM lParam, LRESULT* pResult) {
    LRESULT lResult = TRUE;
    switch (message) {
    case WM_DRAWITEM:
        control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        lResult = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        return FALSE;
    }
    if (pResult) *pResult = lResult;
    return TRUE;
}
