/*
 * Decides for the tree when a click or key ends the showing, and writes the result to the
 * document. A press and its release are hit-tested separately and joined by m_bSelectOnRelease.
 * The PCR_CLOSE that follows makes the panel call OnHide with bAbort false, which reports the
 * caret item.
 */
#include "popup/my_tree_ctrl.h"

#include "platform/fw/cstring.h"
#include "platform/fw/view.h"
#include "popup/selection_report.h"

namespace {

// The parts of a row that expand or collapse rather than choose.
constexpr UINT kNotAChoice = TVHT_ONITEMINDENT | TVHT_ONITEMBUTTON;

} // namespace

bool CMyTreeCtrl::XPopupClient::OnInit() {
    return true;
}

void CMyTreeCtrl::XPopupClient::OnShow() {
    m_tree.SetFocus();
}

void CMyTreeCtrl::XPopupClient::OnHide(bool bAbort) {
    CView* pView = FindActiveView();
    if (!pView || bAbort) return;
    const int n = pView->GetWindowTextLength();
    HTREEITEM hCaret = m_tree.GetNextItem(nullptr, TVGN_CARET);
    // With no caret item the line is still appended, with nothing between its quotes.
    CString text = hCaret ? m_tree.GetItemText(hCaret) : CString();
    CString line;
    line.Format("CMyTreeCtrl::Selection = \"%s\"\r\n", text.GetString());
    AppendLineToView(pView, n, line);
}

int CMyTreeCtrl::XPopupClient::OnKeyDown(UINT nChar, UINT, UINT) {
    // The arrow keys keep working in the tree.
    return nChar == VK_RETURN ? PCR_CLOSE : PCR_DEFAULT;
}

int CMyTreeCtrl::XPopupClient::OnLButtonDown(UINT, CPoint point) {
    UINT nFlags = 0;
    HTREEITEM hItem = m_tree.HitTest(point, &nFlags);
    // Blank space gives a null hItem and sets the flag too, leaving the decision to the release.
    m_tree.m_bSelectOnRelease = !(hItem && (nFlags & kNotAChoice));
    // The tree selects, expands or collapses as usual.
    return PCR_DEFAULT;
}

int CMyTreeCtrl::XPopupClient::OnLButtonUp(UINT, CPoint point) {
    UINT nFlags = 0;
    HTREEITEM hItem = m_tree.HitTest(point, &nFlags);
    // A press on an expand button released over a label stays open.
    return m_tree.m_bSelectOnRelease && hItem && !(nFlags & kNotAChoice) ? PCR_CLOSE : PCR_DEFAULT;
}

IPopupClient* CMyTreeCtrl::XPopupClient::GetChildClient(HWND) {
    return nullptr;
}
