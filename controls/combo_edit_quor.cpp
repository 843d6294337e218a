/*
 * Passes the edit field's focus loss and mouse messages to the parent combo box, after default
 * handling where there is any.
 */
#include "controls/combo_edit_quor.h"

#include "controls/combo_box_quor.h"

BEGIN_MESSAGE_MAP(CComboEditQuor, CEdit)
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, &CComboEditQuor::OnMouseLeave)
END_MESSAGE_MAP()

namespace {

// The cast is unchecked: the parent must be a CComboBoxQuor.
CComboBoxQuor* ParentCombo(HWND hEdit) {
    return static_cast<CComboBoxQuor*>(CWnd::FromHandle(::GetParent(hEdit)));
}

} // namespace

void CComboEditQuor::OnKillFocus(CWnd*) {
    Default();
    CComboBoxQuor* pCombo = ParentCombo(m_hWnd);
    if (IsInControlBar(pCombo)) pCombo->InvalidateRect(nullptr, TRUE);
}

void CComboEditQuor::OnMouseMove(UINT, CPoint) {
    Default();
    // The edit's own handle lets the tracker tell it from the combo box.
    ParentCombo(m_hWnd)->m_tracker.OnMouseMove(m_hWnd);
}

LRESULT CComboEditQuor::OnMouseLeave(WPARAM, LPARAM) {
    ParentCombo(m_hWnd)->m_tracker.OnMouseLeave(m_hWnd);
    return 0;
}
