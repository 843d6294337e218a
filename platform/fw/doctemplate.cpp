/*
 * Opens documents in windows: a template holds the document, frame and view classes plus the
 * resources loaded under one ID, and makes a matching set on request. OpenDocumentFile sets the
 * order: create the document, create its frame, fill the document from a file or as new, then run
 * InitialUpdateFrame. Template and document point at each other, through m_docList on one side and
 * m_pDocTemplate on the other, and AddDocument and RemoveDocument keep both ends in step. Saving
 * or closing the whole set works on a copy of the list, because closing a document can shorten it.
 */
#include "platform/fw/doctemplate.h"

#include <algorithm>

#include "platform/fw/afx_state.h"
#include "platform/fw/afxpriv.h"
#include "platform/fw/afxres.h"
#include "platform/fw/document.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/mdiframe.h"
#include "platform/fw/view.h"
#include "platform/win/accel.h"
#include "platform/win/menu.h"
#include "platform/win/resources.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
    // Resources are loaded during construction, so the resource handle must be in place before a
    // template is created.
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() {
    if (m_hMenuShared) ::DestroyMenu(m_hMenuShared);
    if (m_hMenuInPlace) ::DestroyMenu(m_hMenuInPlace);
    if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
    if (m_hAccelInPlace) ::DestroyAcceleratorTable(m_hAccelInPlace);
}

void CDocTemplate::LoadTemplate() {
    HINSTANCE hInst = AfxGetResourceHandle();
    m_strDocStrings.LoadString(m_nIDResource);
    m_hMenuShared = ::LoadMenuA(hInst, MAKEINTRESOURCE(m_nIDResource));
    m_hAccelTable = ::LoadAcceleratorsA(hInst, MAKEINTRESOURCE(m_nIDResource));
}

void CDocTemplate::SetContainerInfo(UINT nIDOleInPlaceContainer) {
    m_nIDOleInPlaceContainer = nIDOleInPlaceContainer;
    HINSTANCE hInst = AfxGetResourceHandle();
    // LoadMenu gives a menu the caller must destroy, so a repeated call releases the earlier one
    // first.
    if (m_hMenuInPlace) ::DestroyMenu(m_hMenuInPlace);
    m_hMenuInPlace = ::LoadMenuA(hInst, MAKEINTRESOURCE(nIDOleInPlaceContainer));
    m_hAccelInPlace = ::LoadAcceleratorsA(hInst, MAKEINTRESOURCE(nIDOleInPlaceContainer));
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    // The enum value is the zero-based field number: docName is 1 and picks the second field.
    // Reordering the enum would misread existing string resources.
    return AfxExtractSubString(rString, m_strDocStrings, static_cast<int>(index));
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass) return nullptr;
    auto* pDocument = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    if (!pDocument) return nullptr;
    // This call is virtual, so a multiple-document template lists the document here, before any
    // frame exists.
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // The context lives on the stack and is valid only during LoadFrame; it carries the view class
    // and the document that the new view is to show.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!m_pFrameClass) return nullptr;
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (!pFrame) return nullptr;
    // A frame whose creation fails releases itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    if (!pFrame) return;
    CView* pView = pFrame->GetActiveView();
    if (!pView) {
        pView = dynamic_cast<CView*>(pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        // FALSE holds back the activation notice; OnActivateView is called below, once the frame
        // itself is active.
        if (pView) pFrame->SetActiveView(pView, FALSE);
    }
    if (bMakeVisible) {
        // Views get their initial update before the frame is activated, so they have taken in the
        // document's data by the time the user can work in them.
        pFrame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        pFrame->ActivateFrame();
        if (pView) pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc) pDoc->UpdateFrameCounts();
    pFrame->OnUpdateFrameTitle(TRUE);
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    // A document that has meanwhile joined another template keeps that link.
    if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

// Stops at the first refusal, so documents handled before it stay saved even though the result is
// FALSE.
BOOL CDocTemplate::SaveAllModified() {
    std::vector<CDocument*> docs = Documents();
    for (CDocument* pDoc : docs)
        if (!pDoc->SaveModified()) return FALSE;
    return TRUE;
}

// Closes without asking about changes; a caller that wants the question runs SaveAllModified
// first. The copy is needed because a document deleted on closing takes itself out of the list.
void CDocTemplate::CloseAllDocuments(BOOL) {
    std::vector<CDocument*> docs = Documents();
    for (CDocument* pDoc : docs) pDoc->OnCloseDocument();
}

CDocument* CDocTemplate::FindDocument(LPCSTR lpszPathName) const {
    if (!lpszPathName) return nullptr;
    for (CDocument* pDoc : Documents())
        if (pDoc->GetPathName() == lpszPathName) return pDoc;
    return nullptr;
}

// ---- the multiple-document template ----------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

// Calls the base RemoveDocument by name: the override would erase from m_docList while the loop is
// walking it.
CMultiDocTemplate::~CMultiDocTemplate() {
    // Documents outliving their template forget it.
    for (CDocument* pDoc : m_docList) CDocTemplate::RemoveDocument(pDoc);
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    if (std::find(m_docList.begin(), m_docList.end(), pDoc) == m_docList.end()) m_docList.push_back(pDoc);
}

// Also reached from the document's destructor, so the list keeps no pointer to a deleted document.
// Removing one that is not listed changes nothing.
void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString name;
    // With a docName of "Doc" and a count of 2 the title becomes "Doc3". The count itself moves on
    // in OpenDocumentFile after OnNewDocument succeeds, so a failed attempt uses up no number.
    if (GetDocString(name, docName) && !name.IsEmpty())
        name.AppendFormat("%u", m_nUntitledCount + 1);
    else
        name = "Untitled";
    pDocument->SetTitle(name);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* pDocument = CreateNewDocument();
    if (!pDocument) return nullptr;
    // Until it has a frame the document must not go away with a view that fails to appear.
    BOOL autoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = autoDelete;
    if (!pFrame) {
        // No view is left to close the document, so it is deleted directly; its destructor takes
        // it off the list.
        delete pDocument;
        return nullptr;
    }
    if (!lpszPathName) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            // Destroying the frame takes the document with it through its last view, so pDocument
            // must not be used after this.
            pFrame->DestroyWindow();
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow(); // the last view's going closes the document
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
