// The main frame's part in the window list: the Window menu's "&Windows..." entry and the
// command that opens the dialog.
#include "app/mainfrm.h"

#include "app/resource.h"
#include "dialogs/window_list_dialog.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/cmenu.h"
#include "platform/win/menu.h"

void CMainFrame::OnUpdateWindowsDialog(CCmdUI* pCmdUI) {
    if (pCmdUI->m_nID == ID_WINDOWS_DIALOG) {
        // Our own entry, or the MDI client's overflow entry of the same number: both open the list.
        pCmdUI->SetText("&Windows...");
        return;
    }
    // The MDI client rebuilds its window list whenever the windows change and takes the entry away
    // with it, so each pass puts it back after the last window entry; the pass then reaches it too.
    if (pCmdUI->m_pMenu && pCmdUI->m_nIndex + 1 == pCmdUI->m_nIndexMax)
        ::InsertMenuA(pCmdUI->m_pMenu->GetSafeHmenu(), pCmdUI->m_nIndexMax,
                      MF_BYPOSITION | MF_STRING, ID_WINDOWS_DIALOG, "&Windows...");
}

void CMainFrame::OnWindowsDialog() {
    CWindowListDialog dlg(this);
    dlg.DoModal();
}
