// The framework's window procedure and the per-thread current message: how a window message
// reaches CWnd::WindowProc, Default and GetCurrentMessage.
#include "platform/fw/afx_state.h"
#include "platform/fw/wnd.h"

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd) {
        // The first message of a window CWnd::CreateEx is creating attaches its object, which
        // then sets itself up as any subclassed window does.
        CWnd* pInit = pState->m_pWndInit;
        if (!pInit || pInit->m_hWnd) return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
        pState->m_pWndInit = nullptr;
        if (!pInit->Attach(hWnd)) return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
        CWnd* pOldPreSubclass = pState->m_pWndPreSubclass;
        pState->m_pWndPreSubclass = pInit;
        pInit->PreSubclassWindow();
        pState->m_pWndPreSubclass = pOldPreSubclass;
        pWnd = pInit;
    } else if (pWnd == pState->m_pWndPreSubclass) {
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    }
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

WNDPROC AfxGetAfxWndProc() {
    return &AfxWndProc;
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    const MSG oldState = pState->m_lastSentMsg;
    pState->m_lastSentMsg.hwnd = hWnd;
    pState->m_lastSentMsg.message = nMsg;
    pState->m_lastSentMsg.wParam = wParam;
    pState->m_lastSentMsg.lParam = lParam;

    // Temporary objects handed to handlers stay valid through any loop a handler runs.
    AfxLockTempMaps();
    LRESULT lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    AfxUnlockTempMaps(FALSE);

    // An object whose WindowProc kept WM_NCDESTROY from CWnd::OnNcDestroy is still mapped to the
    // dead handle; it cannot have been deleted, since deletion would have unmapped it.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) pWnd->Detach();

    pState->m_lastSentMsg = oldState;
    return lResult;
}

const MSG* CWnd::GetCurrentMessage() {
    MSG* pMsg = &AfxGetThreadState()->m_lastSentMsg;
    pMsg->time = static_cast<DWORD>(::GetMessageTime());
    DWORD dwPos = ::GetMessagePos();
    pMsg->pt.x = static_cast<SHORT>(LOWORD(dwPos));
    pMsg->pt.y = static_cast<SHORT>(HIWORD(dwPos));
    return pMsg;
}

LRESULT CWnd::Default() {
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProc(m_hWnd, nMsg, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
        if (hWnd == hWndStop) break;
    }
    return FALSE;
}
