// CDialog's life as a window: construction, attaching at the first message, the modeless
// creation, the message map, OK and Cancel, data exchange and navigation.
#include "platform/fw/dialog.h"

#include <cstdio>

#include "platform/fw/afx_state.h"
#include "platform/fw/winapp.h"
#include "platform/fw/data_exchange.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// The dialog whose window is being created on this thread; AfxDlgProc attaches it.
thread_local CDialog* t_pDlgInit = nullptr;

} // namespace

CDialog* AfxSetDialogInit(CDialog* pDlg) {
    CDialog* pOld = t_pDlgInit;
    t_pDlgInit = pDlg;
    return pOld;
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT, WPARAM, LPARAM) {
    if (CDialog* pDlg = t_pDlgInit; pDlg && !pDlg->m_hWnd && !CWnd::FromHandlePermanent(hWnd)) {
        t_pDlgInit = nullptr;
        // From the next message on, the window's messages pass through the object's map first
        // and reach the dialog manager (and this procedure) as its default processing.
        if (!pDlg->SubclassWindow(hWnd))
            std::fprintf(stderr, "CDialog: could not attach the dialog object to its window\n");
    }
    return FALSE;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
    SetTemplateName(MAKEINTRESOURCEA(nIDTemplate));
    m_nIDHelp = nIDTemplate;
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
    SetTemplateName(lpszTemplateName);
}

void CDialog::SetTemplateName(LPCSTR lpszTemplateName) {
    if (!lpszTemplateName || IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        return;
    }
    m_strTemplateName = lpszTemplateName;
    m_lpszTemplateName = m_strTemplateName;
}

// ---- modeless -----------------------------------------------------------------------------------

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
    SetTemplateName(lpszTemplateName);
    if (IS_INTRESOURCE(lpszTemplateName) && !m_nIDHelp)
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    LPCDLGTEMPLATE lpTemplate = AfxLoadDialogTemplate(m_lpszTemplateName);
    if (!lpTemplate) return FALSE;
    return CreateDlgIndirect(lpTemplate, pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
    // A template from memory has no initialisation data of its own.
    m_lpszTemplateName = nullptr;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd);
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
    if (m_hWnd || !lpDialogTemplate) return FALSE;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    HWND hWndParent = m_pParentWnd ? m_pParentWnd->m_hWnd : AfxGetSafeHwnd(AfxGetMainWnd());

    CDialog* pOldInit = AfxSetDialogInit(this);
    HWND hWnd = ::CreateDialogIndirectParam(AfxGetResourceHandle(), lpDialogTemplate, hWndParent,
                                            &AfxDlgProc, 0);
    AfxSetDialogInit(pOldInit);
    if (!hWnd) return FALSE;
    // A template of a class of its own never called the dialog procedure: attach now.
    if (!m_hWnd && !SubclassWindow(hWnd)) {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    return m_hWnd == hWnd;
}

// ---- the message map ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    // The strings are in the controls before the control objects attach: a control that sets
    // itself up in PreSubclassWindow sees them there.
    if (m_lpszTemplateName && !ExecuteDlgInit(m_lpszTemplateName))
        std::fprintf(stderr, "CDialog: the dialog's initialisation data is damaged; the "
                             "controls keep what they have\n");
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (!m_hWnd) return;
    ::EndDialog(m_hWnd, nResult);
    if (!(m_nFlags & WF_MODALLOOP)) ShowWindow(SW_HIDE);
}

// ---- data exchange ------------------------------------------------------------------------------

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    if (!m_hWnd) return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    // Notifications the exchange itself causes (EN_CHANGE of a text being set ...) are not
    // commands of the user.
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    HWND hWndOldLockout = pState->m_hLockoutNotifyWindow;
    pState->m_hLockoutNotifyWindow = m_hWnd;
    DoDataExchange(&dx);
    pState->m_hLockoutNotifyWindow = hWndOldLockout;
    return !dx.Failed();
}

// ---- navigation ---------------------------------------------------------------------------------

void CDialog::NextDlgCtrl() const {
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const {
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (pWndCtrl && pWndCtrl->m_hWnd)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::SetDefID(UINT nID) {
    SendMessage(DM_SETDEFID, nID);
}

DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    ::MapDialogRect(m_hWnd, lpRect);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (!m_hWnd || (m_nFlags & WF_MODALLOOP)) return FALSE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}
