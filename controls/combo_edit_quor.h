// CComboEditQuor: the edit field of a flat combo box. It passes its mouse and focus events on to
// the combo box (its parent, a CComboBoxQuor), so that the whole control lights up as one.
#pragma once

#include "platform/fw/cpoint.h"
#include "platform/fw/ctl_edit.h"

class CComboEditQuor : public CEdit {
public:
    CComboEditQuor() = default;
    ~CComboEditQuor() override = default;

protected:
    DECLARE_MESSAGE_MAP()
    void OnKillFocus(CWnd* pNewWnd);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
};
