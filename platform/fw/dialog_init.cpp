// The dialog initialisation data (RT_DLGINIT): each record's message sent to its control when
// the dialog initialises, e.g. the strings of a combo box.
#include <cstdio>
#include <string>

#include "platform/fw/afx_state.h"
#include "platform/fw/dialog.h"
#include "platform/win/res/dlginit.h"
#include "platform/win/resources.h"

namespace {

// The resource stores the 16-bit era's message codes; the 32-bit ones are accepted as well.
UINT MessageOfRecord(WORD wMessage) {
    switch (wMessage) {
    case 0x0403: // the 16-bit CB_ADDSTRING
    case CB_ADDSTRING:
        return CB_ADDSTRING;
    case 0x0401: // the 16-bit LB_ADDSTRING
    case LB_ADDSTRING:
        return LB_ADDSTRING;
    default:
        return 0;
    }
}

} // namespace

BOOL CDialog::ExecuteDlgInit(LPCSTR lpszResourceName) {
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResource(hInst, lpszResourceName, RT_DLGINIT);
    if (!hResource) return TRUE; // a dialog without initialisation data
    HGLOBAL hData = ::LoadResource(hInst, hResource);
    const void* pData = hData ? ::LockResource(hData) : nullptr;
    if (!pData) return FALSE;
    return ExecuteDlgInit(pData, ::SizeofResource(hInst, hResource));
}

BOOL CDialog::ExecuteDlgInit(const void* pResource, DWORD dwSize) {
    if (!m_hWnd || !pResource) return FALSE;
    std::string error;
    auto records = pl::res::ParseDlgInit(
        std::span<const BYTE>(static_cast<const BYTE*>(pResource), dwSize), &error);
    if (!records) {
        std::fprintf(stderr, "CDialog: dialog initialisation data: %s\n", error.c_str());
        return FALSE;
    }
    for (const pl::res::DlgInitRecord& record : *records) {
        UINT nMsg = MessageOfRecord(record.message);
        if (!nMsg) continue; // a code no control here understands
        HWND hWndCtrl = ::GetDlgItem(m_hWnd, record.controlId);
        if (!hWndCtrl) continue;
        // The data is the string with its zero; a record without one still ends at its length.
        std::string text(reinterpret_cast<const char*>(record.data.data()), record.data.size());
        text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
        ::SendMessage(hWndCtrl, nMsg, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return TRUE;
}
