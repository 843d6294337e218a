// The per-thread map of window objects, for wrapper classes that hand out temporary objects of
// their own class (a scroll bar in scroll messages) rather than plain CWnd ones.
#pragma once

#include "platform/fw/handle_map.h"
#include "platform/fw/wnd.h"

using CWndHandleMap = CHandleMap<CWnd, HWND, &CWnd::m_hWnd>;

CWndHandleMap& AfxGetWndMap();

// The permanent object when it is a T, else a temporary T for the handle.
template <class T> T* AfxFromHandleAs(HWND hWnd) {
    return AfxGetWndMap().FromHandleAs<T>(hWnd);
}
