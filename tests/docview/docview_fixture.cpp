#include "docview_fixture.h"

#include "app/resource.h"
#include "platform/fw/afxres.h"
#include "platform/fw/carchive.h"
#include "platform/fw/winapp.h"
#include "platform/fw/afx_state.h"
#include "platform/script/dialog_targets.h"
#include "platform/win/runtime.h"

IMPLEMENT_DYNCREATE(CTestRichDoc, CRichEditDoc)

CRichEditCntrItem* CTestRichDoc::CreateClientItem(REOBJECT* preo) const {
    return new CRichEditCntrItem(preo, const_cast<CTestRichDoc*>(this));
}

void CTestRichDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) ++m_nWrites;
    CRichEditDoc::Serialize(ar);
}

namespace {

// Its name comes from the string table of the linked resources.
CWinApp theApp;

} // namespace

void DocViewTest::SetUp() {
    pl::InitPlatform(&backend);
    pl::script::RegisterDialogTargets();
    theApp.m_pszAppName = nullptr;
    theApp.InitApplication();
    frame = new CMDIFrameWnd; // frames delete themselves when their window goes
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
    theApp.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    docTemplate = std::make_unique<CMultiDocTemplate>(IDR_DOCTYPE, RUNTIME_CLASS(CTestRichDoc),
                                                      RUNTIME_CLASS(CMDIChildWnd),
                                                      RUNTIME_CLASS(CRichEditView));
}

void DocViewTest::TearDown() {
    while (!docTemplate->Documents().empty()) {
        CDocument* pDoc = docTemplate->Documents().front();
        pDoc->SetModifiedFlag(FALSE);
        pDoc->OnCloseDocument();
    }
    if (::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    docTemplate.reset();
    driver_.reset();
    pl::ShutdownPlatform();
    AfxDeleteTempMaps();
}

void DocViewTest::script(const std::string& text) {
    driver_ = pl::script::ScriptDriver::FromText(text, "test");
    driver_->attach(backend);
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
