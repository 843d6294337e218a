// Dialog data exchange: CDataExchange and the DDX_ functions a dialog's DoDataExchange calls to
// attach control objects (DDX_Control) and to move values between members and controls.
#pragma once

#include "platform/fw/cstring.h"
#include "platform/fw/wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;

    // The control with that id, remembered for Fail; null (with a message on stderr, and the
    // exchange marked failed) when the dialog has none.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Marks the exchange failed. When saving, the last prepared control gets the focus (an edit
    // control with its text selected). Later value exchanges are skipped; DDX_Control still
    // attaches the remaining controls.
    void Fail();
    BOOL Failed() const { return m_bFailed; }

private:
    BOOL m_bFailed = FALSE;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

// Attaches rControl to the dialog's control nIDC by subclassing it, so its PreSubclassWindow runs
// and its message map gets the control's messages. An object already attached is left alone.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// The control's text.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// The control's text as a signed decimal number; text that is not one fails the exchange.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// A check box's state: 0, 1 or 2 (indeterminate).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A group of radio buttons starting at nIDC (the one with WS_GROUP): the index of the checked
// one in the group's order, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& index);
// A combo box's text. Loading selects the first item that starts with the value, or puts the
// value into the edit field when none does.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// The index of the selected item, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// A list box's selected string; loading selects the first item that starts with the value.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
