/*
 * Builds an MDI frame from the linked resources and lets a test open documents in it through a
 * template. One application object serves all the tests here, so SetUp and TearDown reset its name
 * and main window. A test calls useTemplate() before closeAllDocuments(), which reads the template
 * without a check.
 */
#include "tests/support/mdi_frame_fixture.h"

#include "app/resource.h"
#include "platform/fw/afx_state.h"
#include "platform/fw/document.h"
#include "platform/fw/winapp.h"
#include "platform/script/dialog_targets.h"
#include "platform/win/runtime.h"

namespace {

// Its name comes from the string table of the linked resources.
CWinApp theApp;

} // namespace

void MdiFrameTest::SetUp() {
    pl::InitPlatform(&backend);
    pl::script::RegisterDialogTargets();
    theApp.m_pszAppName = nullptr;
    theApp.InitApplication();
    frame = new CMDIFrameWnd; // frames delete themselves when their window goes
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
    theApp.m_pMainWnd = frame;
}

void MdiFrameTest::TearDown() {
    // Documents close first, while their template and the frame still exist; the platform goes
    // last because destroying windows needs it.
    if (docTemplate) closeAllDocuments();
    if (frame && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    docTemplate.reset();
    driver_.reset();
    pl::ShutdownPlatform();
    AfxDeleteTempMaps();
}

void MdiFrameTest::showFrame(int nCmdShow) {
    frame->ShowWindow(nCmdShow);
    frame->RecalcLayout();
    frame->UpdateWindow();
}

void MdiFrameTest::useTemplate(CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                               CRuntimeClass* pViewClass) {
    docTemplate =
        std::make_unique<CMultiDocTemplate>(IDR_DOCTYPE, pDocClass, pFrameClass, pViewClass);
}

void MdiFrameTest::script(const std::string& text) {
    driver_ = pl::script::ScriptDriver::FromText(text, "test");
    driver_->attach(backend);
}

void MdiFrameTest::closeAllDocuments() {
    // The loop ends only because OnCloseDocument takes the document off the template's list.
    while (!docTemplate->Documents().empty()) {
        CDocument* pDoc = docTemplate->Documents().front();
        // A modified document would otherwise be a reason to ask about saving.
        pDoc->SetModifiedFlag(FALSE);
        pDoc->OnCloseDocument();
    }
    // The handles were collected beforehand, so destroying a window does not disturb the walk
    // through the siblings.
    for (HWND h : documentWindows())
        ::DestroyWindow(h);
}

std::vector<HWND> MdiFrameTest::documentWindows() const {
    std::vector<HWND> out;
    if (!frame || !::IsWindow(frame->m_hWndMDIClient)) return out;
    for (HWND h = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::IsWindowVisible(h)) out.push_back(h);
    return out;
}
