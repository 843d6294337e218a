// CCmdUI: one user-interface item (menu entry, toolbar button, status pane, control) during a
// command-update pass. Update handlers enable, check or relabel the item through it; control
// bars derive their own flavours and override the virtual setters.
#pragma once

#include "platform/win/types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0; // menu item or bar item index
    // Menu flavour: the menu holding the item, and the pop-up the item opens (null for a command
    // item). The parent menu is used when m_pMenu is a pop-up being updated from its parent.
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CMenu* m_pParentMenu = nullptr;
    // Control flavour: the window whose state the item is.
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;   // a handler called Enable during this update
    BOOL m_bContinueRouting = FALSE; // a handler asked that the update go on to the next target
    UINT m_nIndexMax = 0;            // the number of items being updated (menu item count)

    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's routing for an update handler. With bDisableIfNoHndler, an item no handler
    // enabled or disabled is enabled exactly when some target has a command handler for it.
    // Returns TRUE when an update handler took the item.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Asks only whether a command is enabled: what the framework uses before it routes a command
// from a menu or an accelerator.
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCSTR lpszText) override;
};
