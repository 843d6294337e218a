/*
 * Gives tests an MDI frame with rich-edit documents and reads back what its windows show. SetUp
 * lets the base fixture make the frame and then installs the template that newDocument opens from.
 * The other helpers read views, titles and text, and CTestRichDoc counts its own writes.
 */
#include "docview_fixture.h"

#include "platform/fw/afxres.h"
#include "platform/fw/carchive.h"
#include "platform/win/runtime.h"

IMPLEMENT_DYNCREATE(CTestRichDoc, CRichEditDoc)

CRichEditCntrItem* CTestRichDoc::CreateClientItem(REOBJECT* preo) const {
    return new CRichEditCntrItem(preo, const_cast<CTestRichDoc*>(this));
}

void CTestRichDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) ++m_nWrites;
    CRichEditDoc::Serialize(ar);
}

void DocViewTest::SetUp() {
    MdiFrameTest::SetUp();
    // A fatal failure in the base SetUp returns only from there, so it is checked before the frame
    // is used.
    if (HasFatalFailure()) return;
    showFrame();
    useTemplate(RUNTIME_CLASS(CTestRichDoc), RUNTIME_CLASS(CMDIChildWnd),
                RUNTIME_CLASS(CRichEditView));
}

CTestRichDoc* DocViewTest::newDocument() {
    auto* pDoc = dynamic_cast<CTestRichDoc*>(docTemplate->OpenDocumentFile(nullptr));
    pl::RunUntilIdle();
    return pDoc;
}

std::vector<CRichEditView*> DocViewTest::views(CDocument* pDoc) const {
    std::vector<CRichEditView*> out;
    for (CView* pView : pDoc->Views())
        if (auto* p = dynamic_cast<CRichEditView*>(pView)) out.push_back(p);
    return out;
}

// Titles come in z-order, the topmost child first.
std::vector<std::string> DocViewTest::titles() const {
    std::vector<std::string> out;
    for (HWND h = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); h;
         h = ::GetWindow(h, GW_HWNDNEXT)) {
        char buffer[256] = {};
        ::GetWindowTextA(h, buffer, sizeof buffer);
        out.emplace_back(buffer);
    }
    return out;
}

std::string DocViewTest::text(CWnd* pWnd) {
    CString s;
    pWnd->GetWindowText(s);
    return static_cast<LPCSTR>(s);
}
