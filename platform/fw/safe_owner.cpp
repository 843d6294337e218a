#include "platform/fw/safe_owner.h"

#include "platform/fw/winapp.h"
#include "platform/fw/wnd.h"

HWND AfxGetSafeOwner(HWND hWndParent) {
    HWND hWnd = hWndParent && ::IsWindow(hWndParent) ? hWndParent : AfxGetSafeHwnd(AfxGetMainWnd());
    if (!hWnd || !::IsWindow(hWnd)) hWnd = ::GetActiveWindow();
    if (!hWnd) return nullptr;
    HWND hWndTop = ::GetAncestor(hWnd, GA_ROOT);
    if (!hWndTop) hWndTop = hWnd;
    if (::IsWindowEnabled(hWndTop)) return hWndTop;
    HWND hWndPopup = ::GetLastActivePopup(::GetAncestor(hWndTop, GA_ROOTOWNER));
    if (hWndPopup && ::IsWindowVisible(hWndPopup) && ::IsWindowEnabled(hWndPopup)) return hWndPopup;
    // Nothing that could answer: the box is modal to the disabled window all the same.
    return hWndTop;
}
