#include "platform/fw/cmdui.h"

#include <string>

#include "platform/fw/cmdtarget.h"
#include "platform/fw/cmenu.h"
#include "platform/fw/wnd.h"

void CCmdUI::Enable(BOOL bOn) {
    if (m_pMenu) {
        // A pop-up's own entry is left to the menu bar; its items get their own updates.
        if (m_pSubMenu) return;
        m_pMenu->EnableMenuItem(m_nIndex,
                                MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        // Disabling the control with the focus would strand the focus: move it on first.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            HWND hWndParent = ::GetParent(m_pOther->m_hWnd);
            if (hWndParent) ::SendMessage(hWndParent, WM_NEXTDLGCTL, 0, FALSE);
        }
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pMenu) {
        if (m_pSubMenu) return;
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        // Only buttons, or controls that answer like buttons, can show a check.
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
    }
}

void CCmdUI::SetRadio(BOOL bOn) {
    // A menu shows a radio item with its check mark; a control takes the button state.
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCSTR lpszText) {
    if (!lpszText) lpszText = "";
    if (m_pMenu) {
        if (m_pSubMenu) return;
        // Keep the item's enabled and checked state across the change of text.
        UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        if (nState == static_cast<UINT>(-1)) return;
        nState &= ~static_cast<UINT>(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP);
        nState &= 0xFFFF;
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
    } else if (m_pOther) {
        // Setting an unchanged text would only make the control repaint.
        int nLen = m_pOther->GetWindowTextLength();
        bool bSame = false;
        if (nLen == static_cast<int>(std::char_traits<char>::length(lpszText))) {
            std::string current(static_cast<size_t>(nLen) + 1, '\0');
            m_pOther->GetWindowText(current.data(), nLen + 1);
            bSame = current.compare(0, static_cast<size_t>(nLen), lpszText) == 0;
        }
        if (!bSame) m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    // Separators and the placeholder ids of pop-ups take no updates.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;

    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);

    if (bDisableIfNoHndler && !m_bEnableChanged) {
        // Nobody decided: the item is usable exactly when some target has a command handler.
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    return bResult;
}

void CTestCmdUI::Enable(BOOL bOn) {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}

void CTestCmdUI::SetCheck(int) {}

void CTestCmdUI::SetRadio(BOOL) {}

void CTestCmdUI::SetText(LPCSTR) {}
