/*
 * Carries a document between its file and the views that show it. Loading reads the whole file
 * into memory before Serialize parses it, and saving serialises into memory before anything is
 * written to disk. The save commands meet in DoSave, which settles the name, confirms, writes and
 * only then adopts the new path. Frames are not stored but found through the view list, whose
 * entries point back at the document. Closing asks through SaveModified first; OnCloseDocument
 * then destroys the frames and may delete the object, so callers must not touch it afterwards.
 */
#include "platform/fw/document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/fw/afxres.h"
#include "platform/fw/atomic_file.h"
#include "platform/fw/carchive.h"
#include "platform/fw/cfile.h"
#include "platform/fw/doctemplate.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/msgbox.h"
#include "platform/fw/recovery.h"
#include "platform/fw/regular_file.h"
#include "platform/fw/view.h"
#include "platform/fw/winapp.h"
#include "platform/win/dialog.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// "/home/a/b.txt" gives "b.txt"; a path without a slash comes back whole.
CString FileNameOf(const CString& path) {
    const char* p = path;
    const char* slash = std::strrchr(p, '/');
    return slash ? CString(slash + 1) : path;
}

} // namespace

// A path too long to read in a message keeps its start and its end (the file's own name) with
// "..." between, cut only between UTF-8 characters, so the reason after it stays in view.
std::string AfxShortenedPath(LPCSTR path) {
    std::string s = path ? path : "";
    constexpr size_t kLongest = 160, kHead = 60, kTail = 90;
    if (s.size() <= kLongest) return s;
    auto continuation = [&](size_t i) { return (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; };
    // Both cuts move outwards from the middle's point of view, so the kept parts can only shrink:
    // a 300-byte ASCII path keeps bytes 0-59 and 210-299, 153 bytes with the dots.
    size_t head = kHead, tail = s.size() - kTail;
    while (head > 0 && continuation(head)) --head;
    while (tail < s.size() && continuation(tail)) ++tail;
    return s.substr(0, head) + "..." + s.substr(tail);
}

CDocument::CDocument() = default;

// Unhooks the document from all that may still refer to it: the recovery store, its views and its
// template.
CDocument::~CDocument() {
    if (CRecoveryStore* store = AfxGetRecoveryStore()) store->Forget(this);
    // Views still pointing here forget their document.
    for (CView* pView : m_viewList) pView->m_pDocument = nullptr;
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle) {
    m_strTitle = lpszTitle ? lpszTitle : "";
    UpdateFrameCounts();
}

// The title follows the path, so an empty path also empties the title; a caller wanting another
// title must set it afterwards.
void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
    m_strPathName = lpszPathName ? lpszPathName : "";
    SetTitle(FileNameOf(m_strPathName));
    if (bAddToMRU && !m_strPathName.IsEmpty())
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName);
}

BOOL CDocument::IsModified() { return m_bModified; }
void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

// Null and already listed views are ignored, so a view is never listed twice.
void CDocument::AddView(CView* pView) {
    if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end()) return;
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    UpdateFrameCounts();
}

// May delete the document when the last view goes, so the caller must not rely on it afterwards. A
// view that is not listed changes nothing.
void CDocument::RemoveView(CView* pView) {
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end()) return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    UpdateFrameCounts();
    // The last view gone: the document goes too, unless someone else keeps it.
    if (m_viewList.empty() && m_bAutoDelete) OnCloseDocument();
}

// A POSITION here is the view's index plus one, which leaves null free to mean the end. With two
// views the walk goes 1, 2, null.
POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
    uintptr_t index = reinterpret_cast<uintptr_t>(rPosition);
    // Views may have been removed since the position was handed out; one past the end finishes the
    // walk instead of reading outside the list.
    if (index == 0 || index > m_viewList.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    CView* pView = m_viewList[index - 1];
    rPosition = index < m_viewList.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return pView;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // Iterates over a copy, since an OnUpdate that adds or removes views would invalidate
    // iterators into m_viewList.
    std::vector<CView*> views = m_viewList;
    for (CView* pView : views)
        if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
}

// Numbers the frames only when there are several: "a.txt" in two frames becomes "a.txt:1" and
// "a.txt:2", and goes back to plain "a.txt" when one is left.
void CDocument::UpdateFrameCounts() {
    // Count the distinct frames that show this document, in view order.
    std::vector<CFrameWnd*> frames;
    for (CView* pView : m_viewList)
        if (CFrameWnd* pFrame = pView->GetParentFrame(); pFrame && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    int n = 1;
    for (CFrameWnd* pFrame : frames) {
        CString title = m_strTitle;
        if (frames.size() > 1) title.AppendFormat(":%d", n++);
        pFrame->SetTitle(title);
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    // Without a path, the next DoFileSave asks for a name.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportFileError(LPCSTR lpszPathName, BOOL bSaving, const CString& reason) {
    CString text;
    text.Format(bSaving ? "Cannot save %s: %s." : "Cannot open %s: %s.", AfxShortenedPath(lpszPathName).c_str(),
                static_cast<LPCSTR>(reason));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// A file that cannot be read leaves the present contents alone, because DeleteContents comes after
// the read; one that fails while being parsed leaves the document empty.
BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
    std::string bytes, reason;
    struct stat seen {};
    if (!AfxReadRegularFile(lpszPathName ? lpszPathName : "", bytes, reason, kAfxLargestDocument, &seen)) {
        ReportFileError(lpszPathName, FALSE, CString(reason.c_str()));
        return FALSE;
    }
    DeleteContents();
    // Cleared before Serialize, so that a value found after loading belongs to this file and not
    // to the previous one.
    m_cutOffAt.reset();
    CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    std::string().swap(bytes); // the file's one copy is the memory file's from here on
    CArchive ar(&file, CArchive::load);
    Serialize(ar);
    ar.Close();
    if (ar.IsFailed()) {
        DeleteContents();
        ReportFileError(lpszPathName, FALSE, "the file is damaged or not in a format this program reads");
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    // Uses the status filled in by the read, not a fresh look at the path, so a later change to
    // the file is not mistaken for what was loaded.
    RememberFile(AfxFileStamp(seen));
    m_cutOffWarningDue = m_cutOffAt.has_value();
    return TRUE;
}

// A failure in Serialize returns before the target file is touched, and either failure leaves the
// modified flag as it was. The path is left to DoSave.
BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        ar.Close();
        if (ar.IsFailed()) {
            ReportFileError(lpszPathName, TRUE, "the document could not be written out");
            return FALSE;
        }
    }
    const std::vector<BYTE>& data = file.GetData();
    CString reason;
    if (!AfxWriteFileAtomically(lpszPathName, std::string(data.begin(), data.end()), reason)) {
        ReportFileError(lpszPathName, TRUE, reason);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::Serialize(CArchive&) {}

void CDocument::OnCloseDocument() {
    // Closing the frames destroys the views, and the last view's going would close the document
    // again: keep it alive until the end here.
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // Collected before any is destroyed, because destroying a frame removes its views from
    // m_viewList. A frame with several views is listed once.
    std::vector<CFrameWnd*> frames;
    for (CView* pView : m_viewList)
        if (CFrameWnd* pFrame = pView->GetParentFrame(); pFrame && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    for (CFrameWnd* pFrame : frames) {
        PreCloseFrame(pFrame);
        pFrame->DestroyWindow();
    }
    // Restored only now that the views are gone, so the deletion below happens once, at the end.
    m_bAutoDelete = autoDelete;
    // Closed as the user chose: its recovery copy is not needed any more.
    if (CRecoveryStore* store = AfxGetRecoveryStore()) store->Forget(this);
    DeleteContents();
    if (m_bAutoDelete) delete this;
}

// TRUE means the caller may go on: nothing was modified, the save succeeded, or the user declined
// to save. A cancelled or failed save gives FALSE and so stops the closing.
BOOL CDocument::SaveModified() {
    if (!IsModified()) return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CString text;
    text.Format("Save changes to %s?", static_cast<LPCSTR>(name));
    switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    case IDNO: return TRUE;
    default: return FALSE;
    }
}

BOOL CDocument::DoFileSave() {
    if (m_strPathName.IsEmpty()) return DoSave(nullptr);
    return DoSave(m_strPathName);
}

// A null or empty name brings up the prompt, which starts from the current path or, lacking one,
// the title. With bReplace FALSE the document keeps its own path.
BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
    // Copied first because DoFileSave passes m_strPathName's own text, which SetPathName
    // overwrites below.
    CString newName = lpszPathName ? lpszPathName : "";
    if (newName.IsEmpty()) {
        CWinApp* app = AfxGetApp();
        newName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        if (!app || !app->DoPromptFileName(newName, FALSE, m_pDocTemplate)) return FALSE;
    }
    if (!ConfirmSaveOverFile(newName)) return FALSE;
    if (!OnSaveDocument(newName)) return FALSE;
    if (bReplace) {
        SetPathName(newName);
        m_cutOffAt.reset();
        if (CRecoveryStore* store = AfxGetRecoveryStore()) store->Forget(this);
        if (auto stamp = AfxStampOf(static_cast<LPCSTR>(newName))) RememberFile(*stamp);
    }
    return TRUE;
}

// While a view sits in another frame the document stays open, so this frame may close without a
// question.
BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
    // Only the document's last frame asks about unsaved changes.
    for (CView* pView : m_viewList)
        if (pView->GetParentFrame() != pFrame) return TRUE;
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

// The document's own handlers come first; the template sees only commands they did not take.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileClose() {
    if (!SaveModified()) return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }
