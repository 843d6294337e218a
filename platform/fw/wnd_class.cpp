/*
 * Fills in window class records that point at AfxWndProc and registers them under the program's
 * instance handle. The fixed classes and the made-to-measure ones both end in AfxRegisterClass,
 * which leaves an existing class of the same name alone. Made-to-measure names encode the class's
 * looks, so an equal request finds the same class again. Those names sit in one process-wide set,
 * which owns the text that callers are given.
 */
#include "platform/fw/wnd_class.h"

#include <cstdio>
#include <set>
#include <string>

#include "platform/fw/afx_state.h"
#include "platform/fw/wnd.h"

const char _afxWnd[] = "AfxWnd";
const char _afxWndControlBar[] = "AfxControlBar";
const char _afxWndMDIFrame[] = "AfxMDIFrame";
const char _afxWndFrameOrView[] = "AfxFrameOrView";

namespace {

// Set nodes don't move when others are inserted and nothing here erases one, so a c_str() taken
// from an element stays valid.
std::set<std::string>& RegisteredNames() {
    static std::set<std::string> names;
    return names;
}

BOOL RegisterWithDefaults(LPCSTR lpszClassName, UINT nStyle, HBRUSH hbrBackground, HICON hIcon) {
    WNDCLASSA wc{};
    wc.style = nStyle;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = lpszClassName;
    return AfxRegisterClass(&wc);
}

// A class background may be a system colour index plus one in place of a real brush; the offset
// keeps index 0 from reading as no brush. COLOR_WINDOW, 5, becomes 6.
HBRUSH SysColorBrush(int nIndex) {
    return reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(nIndex + 1));
}

} // namespace

BOOL AfxRegisterClass(WNDCLASSA* lpWndClass) {
    WNDCLASSA existing{};
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
    return ::RegisterClassA(lpWndClass) != 0;
}

BOOL AfxDeferRegisterClass(LONG fToRegister) {
    // Each step yields 0 or 1, so &= remembers a failure while the remaining classes are still
    // tried.
    BOOL bResult = TRUE;
    if (fToRegister & AFX_WND_REG)
        bResult &=
            RegisterWithDefaults(_afxWnd, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr, nullptr);
    if (fToRegister & AFX_WNDCONTROLBAR_REG)
        bResult &=
            RegisterWithDefaults(_afxWndControlBar, 0, SysColorBrush(COLOR_BTNFACE), nullptr);
    if (fToRegister & AFX_WNDMDIFRAME_REG)
        bResult &= RegisterWithDefaults(_afxWndMDIFrame, CS_DBLCLKS, nullptr, nullptr);
    if (fToRegister & AFX_WNDFRAMEORVIEW_REG)
        bResult &= RegisterWithDefaults(_afxWndFrameOrView, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                        SysColorBrush(COLOR_WINDOW), nullptr);
    return bResult;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    char name[96];
    // At most 88 characters with 64-bit pointers printed as 0x and 16 digits, so the name is not
    // cut short.
    std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p",
                  static_cast<void*>(AfxGetInstanceHandle()), nClassStyle,
                  static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
                  static_cast<void*>(hIcon));
    // The names live here; the class itself is registered again whenever it is gone (the window
    // manager may have been restarted since).
    LPCSTR lpszName = RegisteredNames().insert(name).first->c_str();
    WNDCLASSA wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = lpszName;
    return AfxRegisterClass(&wc) ? lpszName : nullptr;
}

bool AfxClassUsesFrameworkProc(HINSTANCE hInstance, LPCSTR lpszClassName) {
    if (!lpszClassName) return false;
    WNDCLASSA wc{};
    // System classes such as "Button" are found with a null instance, hence the second lookup.
    if (!::GetClassInfoA(hInstance, lpszClassName, &wc) &&
        !::GetClassInfoA(nullptr, lpszClassName, &wc))
        return false;
    return wc.lpfnWndProc == &AfxWndProc;
}
