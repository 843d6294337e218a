#include "platform/fw/msgbox.h"

#include "platform/fw/afx_state.h"
#include "platform/fw/cstring.h"
#include "platform/fw/safe_owner.h"
#include "platform/fw/winapp.h"
#include "platform/fw/wnd.h"

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    // Help contexts have no help system to go to; the box is the same with or without one.
    if (!(nType & MB_ICONMASK)) {
        // The framework's usual icons: a question for yes/no, an exclamation for OK/Cancel.
        UINT nButtons = nType & MB_TYPEMASK;
        if (nButtons == MB_YESNO || nButtons == MB_YESNOCANCEL)
            nType |= MB_ICONQUESTION;
        else if (nButtons == MB_OKCANCEL || nButtons == MB_RETRYCANCEL)
            nType |= MB_ICONEXCLAMATION;
        else if (nButtons == MB_OK)
            nType |= MB_ICONEXCLAMATION;
    }
    return ::MessageBox(AfxGetSafeOwner(nullptr), lpszText ? lpszText : "", AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString strPrompt;
    if (!strPrompt.LoadString(nIDPrompt)) strPrompt.Format("(string %u is missing)", nIDPrompt);
    if (nIDHelp == static_cast<UINT>(-1)) nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}
