// AfxPromptFileName: the file dialog as the document manager uses it for Open and Save As.
#include "platform/fw/filedialog.h"

#include <string>

// Builds a filter and default extension from the document's type, runs CFileDialog and copies the
// path back only on IDOK, so a cancelled or failed dialog leaves fileName untouched.
BOOL AfxPromptFileName(CString& fileName, BOOL bOpen, LPCSTR lpszFilterName, LPCSTR lpszFilterExt,
                       CWnd* pParent) {
    std::string filter, defExt;
    if (lpszFilterName && *lpszFilterName && lpszFilterExt && *lpszFilterExt) {
        std::string ext = lpszFilterExt;
        if (ext[0] != '.') ext = "." + ext;
        // "Document Files (*.rtf)" with "rtf" or ".rtf" gives "Document Files (*.rtf)|*.rtf|",
        // ready for the next pair.
        filter = std::string(lpszFilterName) + "|*" + ext + "|";
        defExt = ext.substr(1);
    }
    filter += "All Files (*.*)|*.*||";
    DWORD flags =
        bOpen ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    CFileDialog dlg(bOpen, defExt.empty() ? nullptr : defExt.c_str(), fileName, flags,
                    filter.c_str(), pParent);
    if (dlg.DoModal() != IDOK) return FALSE;
    fileName = dlg.GetPathName();
    return TRUE;
}
