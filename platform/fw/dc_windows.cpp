/*
 * Ties a window's device context to a C++ scope: each constructor obtains and attaches a handle,
 * and each destructor gives it back by the matching call. The pointer constructors delegate to the
 * handle ones, a null pointer becoming a null handle. m_hWnd is kept because the release calls
 * need the same window.
 */
#include "platform/fw/dc_windows.h"

#include "platform/fw/wnd.h"
#include "platform/win/window.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {
HWND HandleOf(CWnd* pWnd) {
    return pWnd ? pWnd->GetSafeHwnd() : nullptr;
}
} // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : CPaintDC(HandleOf(pWnd)) {}

CPaintDC::CPaintDC(HWND hWnd) : m_hWnd(hWnd) {
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

// The context belongs to the paint: EndPaint releases it, so it is detached, never deleted.
CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : CClientDC(HandleOf(pWnd)) {}

CClientDC::CClientDC(HWND hWnd) : m_hWnd(hWnd) {
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    // Detached first, so the base destructor no longer holds a handle that goes back through
    // ReleaseDC.
    HDC hDC = Detach();
    if (hDC) ::ReleaseDC(m_hWnd, hDC);
}

CWindowDC::CWindowDC(CWnd* pWnd) : CWindowDC(HandleOf(pWnd)) {}

CWindowDC::CWindowDC(HWND hWnd) : m_hWnd(hWnd) {
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC() {
    HDC hDC = Detach();
    if (hDC) ::ReleaseDC(m_hWnd, hDC);
}
