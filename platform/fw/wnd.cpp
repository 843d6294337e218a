// CWnd's life: the handle map, attaching and subclassing, creation and destruction.
#include "platform/fw/wnd.h"

#include "platform/fw/afx_state.h"
#include "platform/fw/wnd_class.h"
#include "platform/fw/wnd_map.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWndHandleMap& AfxGetWndMap() {
    thread_local CWndHandleMap map;
    return map;
}

namespace {

CWndHandleMap& WndMap() {
    return AfxGetWndMap();
}

LONG_PTR ProcAsLong(WNDPROC pfn) {
    return reinterpret_cast<LONG_PTR>(pfn);
}

} // namespace

CWnd::~CWnd() {
    // A window still attached goes with its object. Handlers of derived classes are gone by now,
    // so only CWnd's own processing sees its last messages.
    if (m_hWnd && WndMap().LookupPermanent(m_hWnd) == this) DestroyWindow();
    if (m_hWnd) Detach();
}

// ---- handle maps ------------------------------------------------------------------------------

CWnd* CWnd::FromHandle(HWND hWnd) {
    return WndMap().FromHandle(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return hWnd ? WndMap().LookupPermanent(hWnd) : nullptr;
}

void CWnd::DeleteTempMap() {
    WndMap().DeleteTemp();
}

BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew || m_hWnd) return FALSE;
    if (WndMap().LookupPermanent(hWndNew)) return FALSE; // another object owns it
    WndMap().SetPermanent(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd && WndMap().LookupPermanent(hWnd) == this) WndMap().RemovePermanent(hWnd);
    m_hWnd = nullptr;
    return hWnd;
}

// ---- subclassing ------------------------------------------------------------------------------

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!::IsWindow(hWnd)) return FALSE;
    if (!Attach(hWnd)) return FALSE;

    // The object may set the window up while its old procedure still answers everything.
    PreSubclassWindow();

    auto pfnOld =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, ProcAsLong(&AfxWndProc)));
    if (!pfnOld) {
        Detach();
        return FALSE;
    }
    // A window of a framework class already has our procedure: nothing to chain to.
    if (pfnOld != &AfxWndProc) m_pfnSuper = pfnOld;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent) return FALSE;
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd) return nullptr;
    if (m_pfnSuper) ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, ProcAsLong(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::PreSubclassWindow() {}

// ---- creation ---------------------------------------------------------------------------------

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, AfxGetSafeHwnd(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, AfxGetSafeHwnd(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

namespace {

// Subclasses the window being created to the object that creates it, before its first message.
LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (code == HCBT_CREATEWND && pState->m_pWndInit && !pState->m_pWndInit->m_hWnd) {
        CWnd* pInit = pState->m_pWndInit;
        pState->m_pWndInit = nullptr;
        pInit->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    if (m_hWnd) return FALSE; // already has a window

    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;

    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    // A class with the framework's procedure attaches this object at the window's first message,
    // so WM_NCCREATE and WM_CREATE already reach the message map. Any other class (a control) is
    // subclassed by the creation hook, after the window exists and before its first message, so
    // its messages too reach the map from the start.
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    CWnd* pOldInit = pState->m_pWndInit;
    const bool bFrameworkClass = AfxClassUsesFrameworkProc(cs.hInstance, cs.lpszClass);
    pState->m_pWndInit = this;
    HHOOK hHook = bFrameworkClass ? nullptr : ::SetWindowsHookExA(WH_CBT, &AfxCbtFilterHook, nullptr, 0);

    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                 static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                 cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (hHook) ::UnhookWindowsHookEx(hHook);
    // Still waiting to be attached: no window ever existed, so no WM_NCDESTROY cleans up after it.
    const bool bNeverAttached = pState->m_pWndInit == this;
    pState->m_pWndInit = pOldInit;

    // A failed creation may have run PostNcDestroy, which may have deleted this object.
    if (!hWnd) {
        if (bNeverAttached) PostNcDestroy(); // as for a window that was made and destroyed
        return FALSE;
    }

    if (m_hWnd != hWnd) {
        // Attached now, with PreSubclassWindow as for any window that gets our procedure.
        if (m_hWnd || !SubclassWindow(hWnd)) {
            ::DestroyWindow(hWnd);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) {
        if (!AfxDeferRegisterClass(AFX_WND_REG)) return FALSE;
        cs.lpszClass = _afxWnd;
    }
    return TRUE;
}

// ---- destruction ------------------------------------------------------------------------------

BOOL CWnd::DestroyWindow() {
    HWND hWnd = m_hWnd;
    if (!hWnd) return FALSE;
    CWnd* pPermanent = FromHandlePermanent(hWnd);
    BOOL bResult = ::DestroyWindow(hWnd);

    // A window whose messages pass through us detached its object in OnNcDestroy, and
    // PostNcDestroy may have deleted the object: touch it only while the map still holds it.
    if (pPermanent != this) {
        if (m_hWnd == hWnd) m_hWnd = nullptr; // a temporary object
    } else if (FromHandlePermanent(hWnd) == this) {
        // Attached without our window procedure: nobody detached it.
        Detach();
    }
    return bResult;
}

void CWnd::OnNcDestroy() {
    WNDPROC pfnOurs = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC));
    Default();
    // Give the window its old procedure back unless somebody subclassed it after us.
    if (m_pfnSuper &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC)) == pfnOurs)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, ProcAsLong(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}
