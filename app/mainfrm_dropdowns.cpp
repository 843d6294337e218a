// The main frame's part in the drop-down panels: the tree, the day list and the colour grid made
// once, hidden, at creation; the commands of the Undo, Date and Colour arrows that show them below
// their buttons; and the open look of the Date button while its panel shows.
#include <string>

#include "app/mainfrm.h"
#include "app/resource.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "popup/popup.h"

namespace {

constexpr UINT kTreeId = 1;
constexpr UINT kListId = 2;
constexpr UINT kColorGridId = 3;
constexpr DWORD kTreeStyle = WS_CHILD | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                             TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS;
constexpr DWORD kListStyle =
    WS_CHILD | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE;
// The popup's flat border, open toward the button.
constexpr DWORD kPanelStyle = WS_BORDER | PPS_ANCHORBORDER;

HTREEITEM InsertTreeItem(CTreeCtrl& tree, LPCSTR lpszText, HTREEITEM hParent) {
    return tree.InsertItem(TVIF_TEXT, lpszText, 0, 0, 0, 0, 0, hParent, TVI_LAST);
}

// Items named "Item first" to "Item last" under hParent.
void InsertNumberedItems(CTreeCtrl& tree, int first, int last, HTREEITEM hParent) {
    for (int i = first; i <= last; ++i)
        InsertTreeItem(tree, ("Item " + std::to_string(i)).c_str(), hParent);
}

// Shows pControl in a new popup just below the button of nID on a bar; the popup owns itself.
void ShowPanel(CMainFrame* pFrame, CToolBar& bar, UINT nID, CWnd* pControl, IPopupClient* pClient) {
    CRect rc;
    bar.GetItemRect(bar.CommandToIndex(nID), &rc);
    bar.ClientToScreen(&rc);
    // One row of overlap at the bottom, so the panel's open edge lies on the button's outline.
    rc.top += 1;
    rc.bottom -= 1;
    auto* pPopup = static_cast<CPopup*>(RUNTIME_CLASS(CPopup)->CreateObject());
    if (!pPopup) return;
    pPopup->Display(pControl, pFrame, rc, pClient, kPanelStyle);
}

} // namespace

void CMainFrame::CreateDropDownControls() {
    if (m_wndTree.Create(kTreeStyle, CRect(0, 0, 144, 159), this, kTreeId)) {
        HTREEITEM hRoot = InsertTreeItem(m_wndTree, "Root", TVI_ROOT);
        InsertNumberedItems(m_wndTree, 1, 4, hRoot);
        m_wndTree.Expand(hRoot, TVE_EXPAND);
        HTREEITEM hItem5 = InsertTreeItem(m_wndTree, "Item 5", hRoot);
        InsertNumberedItems(m_wndTree, 6, 8, hItem5);
        m_wndTree.Expand(hItem5, TVE_EXPAND);
        HTREEITEM hItem9 = InsertTreeItem(m_wndTree, "Item 9", hItem5);
        InsertNumberedItems(m_wndTree, 10, 12, hItem9);
        m_wndTree.Expand(hItem9, TVE_EXPAND);
        m_wndTree.Select(hRoot, TVGN_CARET);
    }

    if (m_wndList.Create(kListStyle, CRect(0, 0, 195, 125), this, kListId)) {
        m_wndList.SetIconSpacing(27, 20);
        m_wndList.SetExtendedStyle(LVS_EX_TRACKSELECT); // hovering selects
        static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        int nIndex = 0;
        for (const char* day : days)
            m_wndList.InsertItem(LVIF_TEXT, nIndex++, day, 0, 0, 0, 0);
        for (int i = 1; i <= 31; ++i) {
            CString text;
            text.Format("%i", i);
            m_wndList.InsertItem(LVIF_TEXT, i + 6, text, 0, 0, 0, 0);
        }
    }

    m_wndColorGrid.Create(this, kColorGridId, ID_CHAR_COLOR);
}

void CMainFrame::OnEditUndoDropDown() {
    ShowPanel(this, m_wndToolBar, ID_EDIT_UNDO, &m_wndTree, &m_wndTree.m_popupClient);
}

void CMainFrame::OnDateDropDown() {
    ShowPanel(this, m_wndToolBar, ID_DATE, &m_wndList, &m_wndList.m_popupClient);
}

void CMainFrame::OnCharColorDropDown() {
    if (m_wndFormatBar.m_hWnd && m_wndColorGrid.m_hWnd)
        ShowPanel(this, m_wndFormatBar, ID_CHAR_COLOR, &m_wndColorGrid, &m_wndColorGrid.m_popupClient);
}

void CMainFrame::OnUpdateDate(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndList.m_hWnd && m_wndList.IsWindowVisible() ? 2 : 0);
}
