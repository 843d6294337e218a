// CComboBoxQuor: a drop-down combo box with the flat look: one-pixel outer and inner frames over
// the window system's edge and a flat drop button. Lit while the mouse is over it or its edit
// field, while dropped and, in a docked control bar, while focused; its list shows seven items.
// In a control bar Enter becomes a command to the bar's owner and Escape returns to the document.
#pragma once

#include "controls/combo_edit_quor.h"
#include "controls/hover_tracker.h"
#include "platform/fw/ctl_combobox.h"

class CComboBoxQuor : public CComboBox {
public:
    CComboBoxQuor() = default;
    ~CComboBoxQuor() override = default;

    // Attaches the edit field, starts following the mouse and sets the full height to 100.
    // A box made with Create comes here before it has made its edit field, which OnCreate
    // then attaches.
    void PreSubclassWindow() override;
    // Enter and Escape in a control bar; every message then goes on as usual (nothing is
    // swallowed).
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nDropItems = 7;       // list items the drop-down list is sized for
    int m_nSelFieldHeight = -1; // the selection field's height as read at the first size change
    int m_nPendingHeight = -1;  // the height asked for by a size change in progress
    CComboEditQuor m_edit;      // the edit field, when there is one
    CHoverTracker m_tracker;    // fed by the combo box and by m_edit

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    UINT OnGetDlgCode();
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnPaint();
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

private:
    // Subclasses the edit field once it is there; without it no focus or mouse message of the
    // field reaches the box.
    void AttachEditField();
    // Focus changes repaint only in a control bar, where focus lights the control.
    void RepaintForFocus();
    // The frame whose active document Escape returns to.
    CFrameWnd* WorkingFrame() const;
};
