// A document's file as other programs leave it: a file changed by another program since it was
// opened or saved, and a file that was cut off when it was opened (said when its window first
// shows). Saving over either asks first, and activating an unmodified document whose file
// changed offers to reload it.
#include "platform/fw/document.h"

#include "platform/fw/msgbox.h"
#include "platform/win/dialog.h"

void CDocument::RememberFile(const AfxFileStamp& stamp) {
    m_fileStamp = stamp;
    m_offeredReload.reset();
}

BOOL CDocument::IsFileChangedOutside() const {
    if (m_strPathName.IsEmpty() || !m_fileStamp) return FALSE;
    std::optional<AfxFileStamp> now = AfxStampOf(static_cast<LPCSTR>(m_strPathName));
    return now && *now != *m_fileStamp;
}

BOOL CDocument::ConfirmSaveOverFile(LPCSTR lpszPathName) {
    if (!lpszPathName || m_strPathName != lpszPathName) return TRUE;
    std::string name = AfxShortenedPath(lpszPathName);
    CString text;
    if (m_cutOffAt) {
        text.Format("%s seemed to be cut off at byte %zu when it was opened: saving replaces the whole "
                    "file with what could be read of it.\nDo you want to save over it?",
                    name.c_str(), *m_cutOffAt);
        if (AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return FALSE;
    }
    if (IsFileChangedOutside()) {
        text.Format("%s has been changed by another program since it was opened or saved.\n"
                    "Do you want to overwrite it?",
                    name.c_str());
        if (AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return FALSE;
    }
    return TRUE;
}

void CDocument::CheckFileOnActivate() {
    if (m_cutOffWarningDue && m_cutOffAt) {
        m_cutOffWarningDue = false;
        CString text;
        text.Format("%s seems to be cut off at byte %zu: what could be read of it is shown.",
                    AfxShortenedPath(m_strPathName).c_str(), *m_cutOffAt);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_strPathName.IsEmpty() || !m_fileStamp || IsModified()) return;
    std::optional<AfxFileStamp> now = AfxStampOf(static_cast<LPCSTR>(m_strPathName));
    if (!now || *now == *m_fileStamp || (m_offeredReload && *m_offeredReload == *now)) return;
    // Asked once for each change, before the question shows: activating the window again while
    // it is up asks nothing more.
    m_offeredReload = now;
    CString text;
    text.Format("%s has been changed by another program.\nDo you want to reload it?",
                AfxShortenedPath(m_strPathName).c_str());
    if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    CString path = m_strPathName;
    if (OnOpenDocument(path)) UpdateAllViews(nullptr);
}
