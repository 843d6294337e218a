// The application's recovery copies: the store made after start-up, the question about the copies
// a run that ended without cleaning up left, the copies written every minute, and the end on a
// signal (the copies written and kept, the settings saved, without a question).
#include "platform/fw/winapp.h"

#include "platform/fw/doctemplate.h"
#include "platform/fw/document.h"
#include "platform/fw/msgbox.h"
#include "platform/win/dialog.h"
#include "platform/win/window.h"

namespace {

constexpr UINT kRecoveryInterval = 60 * 1000; // a minute

void CALLBACK OnRecoveryTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (CWinApp* app = AfxGetApp()) app->WriteRecoveryCopies();
}

std::string Listed(const AfxRecoveredDocument& r) {
    return r.path.empty() ? r.title : r.title + " (" + AfxShortenedPath(r.path.c_str()) + ")";
}

} // namespace

void CWinApp::StartRecovery() {
    m_recovery = std::make_unique<CRecoveryStore>(
        CRecoveryStore::FolderFor(m_pszRegistryKey ? m_pszRegistryKey : "", m_pszProfileName ? m_pszProfileName : ""));
    if (!m_recovery->Start()) {
        m_recovery.reset();
        return;
    }
    AfxSetRecoveryStore(m_recovery.get());
    std::vector<AfxRecoveredDocument> left = m_recovery->Abandoned();
    if (!left.empty()) {
        CString text = left.size() == 1 ? "This document was not saved when the program last ended:\n"
                                         : "These documents were not saved when the program last ended:\n";
        for (const AfxRecoveredDocument& r : left) text += CString(("\n" + Listed(r)).c_str());
        text += "\n\nDo you want to reopen them? (No discards them.)";
        bool reopen = AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
        CDocTemplate* pTemplate = m_templates.empty() ? nullptr : m_templates.front().get();
        for (const AfxRecoveredDocument& r : left) {
            if (reopen && pTemplate) {
                // A new document with the copy's contents, under the name it had, modified.
                if (CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr)) {
                    if (!pDoc->OnOpenDocument(r.copy.c_str())) {
                        continue; // said why; the copy stays for another start
                    }
                    if (r.path.empty())
                        pDoc->SetTitle(r.title.c_str());
                    else
                        pDoc->SetPathName(r.path.c_str(), FALSE);
                    pDoc->SetFileStamp(r.stamp);
                    pDoc->SetModifiedFlag(TRUE);
                    pDoc->UpdateAllViews(nullptr);
                    // Its own copy at once, before the old one goes.
                    m_recovery->WriteModified({pDoc});
                }
            }
            CRecoveryStore::Discard(r);
        }
        m_recovery->RemoveEndedLocks();
    }
    ::SetTimer(nullptr, 0, kRecoveryInterval, &OnRecoveryTimer);
}

void CWinApp::WriteRecoveryCopies() {
    if (m_recovery) m_recovery->WriteModified(AllDocuments());
}

void CWinApp::OnEndSignal(int) {
    WriteRecoveryCopies();
    if (m_recovery) m_recovery->KeepCopiesFromNowOn();
    SaveStdProfileSettings();
}
