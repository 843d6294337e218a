// The application's documents: its templates, File New and File Open, opening a file that is
// already open, and the questions about unsaved changes when the program ends.
#include <limits.h>
#include <stdlib.h>

#include "platform/fw/doctemplate.h"
#include "platform/fw/document.h"
#include "platform/fw/filedialog.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/view.h"
#include "platform/fw/winapp.h"

namespace {

// An absolute, normalised path when the file exists; the name as given otherwise.
CString FullPath(LPCSTR name) {
    char resolved[PATH_MAX];
    if (name && ::realpath(name, resolved)) return resolved;
    return name ? name : "";
}

} // namespace

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (pTemplate) m_templates.emplace_back(pTemplate);
}

int CWinApp::GetOpenDocumentCount() const {
    int n = 0;
    for (const auto& t : m_templates) n += static_cast<int>(t->Documents().size());
    return n;
}

std::vector<CDocument*> CWinApp::AllDocuments() const {
    std::vector<CDocument*> all;
    for (const auto& t : m_templates) all.insert(all.end(), t->Documents().begin(), t->Documents().end());
    return all;
}

void CWinApp::OnFileNew() {
    if (m_templates.empty()) return;
    m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString name;
    if (!DoPromptFileName(name, TRUE, nullptr)) return;
    OpenDocumentFile(name);
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
    if (m_templates.empty() || !lpszFileName) return nullptr;
    CString path = FullPath(lpszFileName);
    // A document that is already open is brought forward rather than opened twice.
    for (const auto& t : m_templates)
        if (CDocument* pDoc = t->FindDocument(path)) {
            if (!pDoc->Views().empty())
                if (CFrameWnd* pFrame = pDoc->Views().front()->GetParentFrame()) pFrame->ActivateFrame();
            return pDoc;
        }
    return m_templates.front()->OpenDocumentFile(path);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate) {
    if (!pTemplate && !m_templates.empty()) pTemplate = m_templates.front().get();
    CString filterName, filterExt;
    if (pTemplate) {
        pTemplate->GetDocString(filterName, CDocTemplate::filterName);
        pTemplate->GetDocString(filterExt, CDocTemplate::filterExt);
    }
    return AfxPromptFileName(fileName, bOpenFileDialog, filterName, filterExt, AfxGetMainWnd());
}

BOOL CWinApp::SaveAllModified() {
    for (const auto& t : m_templates)
        if (!t->SaveAllModified()) return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (const auto& t : m_templates) t->CloseAllDocuments(bEndSession);
}
