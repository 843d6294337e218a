// CDialog run modally: the template from the resources, the owner, and the dialog manager's
// modal loop.
#include <cstdio>
#include <string>

#include "platform/fw/afx_state.h"
#include "platform/fw/winapp.h"
#include "platform/fw/dialog.h"
#include "platform/fw/safe_owner.h"
#include "platform/win/resources.h"

namespace {

std::string TemplateNameText(LPCSTR lpszTemplateName) {
    if (!lpszTemplateName) return "(none)";
    if (IS_INTRESOURCE(lpszTemplateName))
        return std::to_string(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    return std::string("\"") + lpszTemplateName + "\"";
}

} // namespace

LPCDLGTEMPLATE AfxLoadDialogTemplate(LPCSTR lpszTemplateName) {
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource =
        lpszTemplateName ? ::FindResource(hInst, lpszTemplateName, RT_DIALOG) : nullptr;
    HGLOBAL hTemplate = hResource ? ::LoadResource(hInst, hResource) : nullptr;
    auto* lpTemplate = static_cast<LPCDLGTEMPLATE>(hTemplate ? ::LockResource(hTemplate) : nullptr);
    if (!lpTemplate)
        std::fprintf(stderr, "CDialog: there is no dialog template %s in the resources\n",
                     TemplateNameText(lpszTemplateName).c_str());
    return lpTemplate;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpszTemplateName = nullptr;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

HWND CDialog::GetOwnerForDialog() const {
    return AfxGetSafeOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
}

INT_PTR CDialog::DoModal() {
    if (m_hWnd) return -1; // already open
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    if (!lpTemplate) lpTemplate = AfxLoadDialogTemplate(m_lpszTemplateName);
    if (!lpTemplate) return -1;

    // The dialog manager disables the owner while its loop runs and enables it again before the
    // dialog goes, so that the owner becomes the active window once more.
    HWND hWndOwner = GetOwnerForDialog();
    m_nModalResult = -1;
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    INT_PTR nResult = -1;
    {
        struct InitScope {
            CDialog* pOld;
            explicit InitScope(CDialog* pDlg) : pOld(AfxSetDialogInit(pDlg)) {}
            ~InitScope() { AfxSetDialogInit(pOld); }
        } scope(this);
        nResult =
            ::DialogBoxIndirectParam(AfxGetResourceHandle(), lpTemplate, hWndOwner, &AfxDlgProc, 0);
    }
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    // The loop destroyed the window, which detached this object; a window that could not be made
    // leaves nothing behind either.
    if (m_hWnd) DestroyWindow();
    if (nResult != -1) m_nModalResult = static_cast<int>(nResult);
    return nResult;
}
