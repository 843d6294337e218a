/*
 * Joins the list to its drop-down panel: the panel's events reach the nested client, which acts on
 * m_list and answers with PCR_ codes. A press stores the choice as the list's selection, and
 * OnHide reads it back through GetSelectedItem, so the selection must be set before the panel
 * closes.
 */
#include "popup/my_list_ctrl.h"

#include "platform/fw/cstring.h"
#include "platform/fw/view.h"
#include "popup/selection_report.h"

int CMyListCtrl::GetSelectedItem() {
    const int nCount = static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
    for (int i = 0; i < nCount; ++i)
        if (SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) & LVIS_SELECTED)
            return i;
    return -1;
}

bool CMyListCtrl::XPopupClient::OnInit() {
    // No label editing inside a panel: a click there is a choice.
    m_list.ModifyStyle(LVS_EDITLABELS, 0);
    return true;
}

void CMyListCtrl::XPopupClient::OnShow() {
    m_list.SetFocus();
    m_list.Scroll(CSize(20, 0));
}

void CMyListCtrl::XPopupClient::OnHide(bool bAbort) {
    CView* pView = FindActiveView();
    if (!pView || bAbort) return;
    // Measured before the append, which takes it as a parameter.
    const int n = pView->GetWindowTextLength();
    const int nItem = m_list.GetSelectedItem();
    // With nothing selected the text is empty and the line is still added, with empty quotes.
    CString text = nItem >= 0 ? m_list.GetItemText(nItem, 0) : CString();
    CString line;
    line.Format("CMyListCtrl::Selection = \"%s\"\r\n", text.GetString());
    AppendLineToView(pView, n, line);
}

int CMyListCtrl::XPopupClient::OnKeyDown(UINT nChar, UINT, UINT) {
    return nChar == VK_RETURN ? PCR_CLOSE : PCR_DEFAULT;
}

int CMyListCtrl::XPopupClient::OnLButtonDown(UINT, CPoint point) {
    const int nItem = m_list.HitTest(point);
    if (nItem >= 0)
        m_list.SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The list's own click handling never sees the press.
    return PCR_HANDLED;
}

// Closing needs an item under the release, even if it is not the pressed one.
int CMyListCtrl::XPopupClient::OnLButtonUp(UINT, CPoint point) {
    return m_list.HitTest(point) >= 0 ? PCR_CLOSE : PCR_DEFAULT;
}

IPopupClient* CMyListCtrl::XPopupClient::GetChildClient(HWND) {
    return nullptr;
}
