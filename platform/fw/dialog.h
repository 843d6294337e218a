// CDialog: a dialog made from a template, run modally (DoModal) or modeless (Create). The object
// is attached to the dialog window at the window's first message; OnInitDialog carries out the
// template's initialisation data and the data exchange; OK and Cancel end the dialog.
#pragma once

#include "platform/fw/cstring.h"
#include "platform/fw/wnd.h"
#include "platform/win/dialog.h"

class CDataExchange;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // ---- modal --------------------------------------------------------------------------------
    // Runs the dialog until EndDialog and returns its result; -1 when the template cannot be
    // found or the dialog cannot be made. The owner (the parent given, else the application's
    // main window) is disabled meanwhile.
    virtual INT_PTR DoModal();
    // A template in memory for DoModal instead of the one named at construction.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // ---- modeless -----------------------------------------------------------------------------
    BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // ---- overridables -------------------------------------------------------------------------
    // Sends the template's initialisation data to its controls, then UpdateData(FALSE). TRUE lets
    // the dialog manager put the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), and EndDialog(IDOK) when it succeeded.
    virtual void OnOK();
    // EndDialog(IDCANCEL).
    virtual void OnCancel();

    // A modal dialog's loop ends with nResult; a modeless dialog is hidden (destroy it yourself).
    void EndDialog(int nResult);
    // Runs DoDataExchange: FALSE fills the controls, TRUE reads them back. FALSE when an
    // exchange failed (a control is missing, a value does not parse).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // ---- navigation and the default button ----------------------------------------------------
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    // DC_HASDEFID in the high word and the id in the low word, or 0.
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    // Keyboard messages of the dialog and its controls go to IsDialogMessage (Tab, Enter, Esc,
    // mnemonics) when the framework's loop delivers them, as for a modeless dialog. The modal
    // loop does that itself, so a dialog running modally leaves them alone here.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nModalResult = -1;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // Sends the RT_DLGINIT resource of that name to the controls; TRUE when there is none.
    BOOL ExecuteDlgInit(LPCSTR lpszResourceName);
    BOOL ExecuteDlgInit(const void* pResource, DWORD dwSize);

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // The window that owns the dialog: the parent's top-level window, else the main window's, or
    // the modal dialog that keeps that one disabled (AfxGetSafeOwner).
    HWND GetOwnerForDialog() const;

    DECLARE_MESSAGE_MAP()

    LPCSTR m_lpszTemplateName = nullptr; // a resource id (MAKEINTRESOURCE) or m_strTemplateName
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;
    UINT m_nIDHelp = 0;

private:
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd);
    void SetTemplateName(LPCSTR lpszTemplateName);
    CString m_strTemplateName;

    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

// The dialog procedure of the framework's dialogs: it attaches the object being created to its
// window at the window's first message, and leaves the rest to the object's message map.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Names the dialog object AfxDlgProc attaches to the next dialog window; returns the previous.
CDialog* AfxSetDialogInit(CDialog* pDlg);

// The template resource of that name in the resource module, or null (with a message on stderr).
LPCDLGTEMPLATE AfxLoadDialogTemplate(LPCSTR lpszTemplateName);
