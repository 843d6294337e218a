/*
 * Builds the MDI frame, bars and rich-edit template that the preview tests run on, and gives them
 * helpers to drive it. SetUp must succeed first, since the helpers use the frame, status bar and
 * template it prepares. A test then fills a document with openDocument, switches to preview
 * through the frame's own command, and reads back command states and status text. printedPages
 * runs the view's printing calls separately, giving a page count to compare with the preview's.
 */
#include "preview_fixture.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/resource.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/dc.h"
#include "platform/fw/printinfo.h"
#include "platform/print/pdf_printer.h"
#include "platform/win/runtime.h"
#include "tests/support/scratch_dir.h"

IMPLEMENT_DYNCREATE(CPreviewTestDoc, CRichEditDoc)
IMPLEMENT_DYNCREATE(CPreviewTestView, CRichEditView)

CRichEditCntrItem* CPreviewTestDoc::CreateClientItem(REOBJECT* preo) const {
    return new CRichEditCntrItem(preo, const_cast<CPreviewTestDoc*>(this));
}

// The print commands as the program's view maps them.
BEGIN_MESSAGE_MAP(CPreviewTestView, CRichEditView)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

void CPreviewTestView::OnInitialUpdate() {
    CRichEditView::OnInitialUpdate();
    // In twips, 1440 to the inch, so 720 leaves half an inch on each side.
    m_rectMargin.SetRect(720, 720, 720, 720);
}

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};

} // namespace

void PreviewTest::SetUp() {
    // The paper every preview here is laid out for.
    setenv("PAPERSIZE", "a4", 1);
    MdiFrameTest::SetUp();
    // A fatal assertion in the base only returns from the base, so without this check the bars
    // would be created on a frame that may not exist.
    if (HasFatalFailure()) return;
    toolBar = new CToolBar;
    // The bar deletes itself with its window, so the fixture never does.
    toolBar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(toolBar->Create(frame));
    ASSERT_TRUE(toolBar->LoadToolBar(IDR_MAINFRAME));
    statusBar = new CStatusBar;
    statusBar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(statusBar->Create(frame));
    ASSERT_TRUE(statusBar->SetIndicators(kIndicators, 2));
    showFrame(SW_SHOWMAXIMIZED);
    useTemplate(RUNTIME_CLASS(CPreviewTestDoc), RUNTIME_CLASS(CMDIChildWnd),
                RUNTIME_CLASS(CPreviewTestView));
}

// Even with zero lines the opening paragraph is there; a test that needs an empty document must
// clear it. Null means no document or view came up.
CPreviewTestView* PreviewTest::openDocument(int lines) {
    auto* pDoc = dynamic_cast<CPreviewTestDoc*>(docTemplate->OpenDocumentFile(nullptr));
    if (!pDoc) return nullptr;
    pl::RunUntilIdle();
    CPreviewTestView* pView = nullptr;
    for (CView* v : pDoc->Views())
        if (auto* p = dynamic_cast<CPreviewTestView*>(v)) pView = p;
    if (!pView) return nullptr;
    std::string text = "Opening paragraph:";
    for (int i = 0; i < 40; ++i)
        text += " wrapping words";
    text += "\n";
    for (int i = 1; i <= lines; ++i)
        text += "Line " + std::to_string(i) + " of the document.\n";
    pView->SetSel(0, -1);
    pView->ReplaceSel(text.c_str());
    pView->SetSel(0, 0);
    pl::RunUntilIdle();
    return pView;
}

// The same command leaves a preview already showing, so a second call in a row returns null.
CPreviewView* PreviewTest::preview() {
    command(ID_FILE_PRINT_PREVIEW);
    pl::RunUntilIdle();
    return frame->m_pPreviewView;
}

bool PreviewTest::enabled(UINT nID) {
    CTestCmdUI state;
    state.m_nID = nID;
    // TRUE makes a command that has no handler count as disabled.
    state.DoUpdate(frame, TRUE);
    return state.m_bEnabled != FALSE;
}

std::string PreviewTest::statusText() const {
    CString text = statusBar->GetPaneText(0);
    return static_cast<LPCSTR>(text);
}

unsigned PreviewTest::printedPages(CRichEditView* pView) {
    const pellorin::test::ScratchDir scratch("pellorin-preview");
    if (scratch.path().empty()) return 0;
    std::string path = (scratch / "printed.pdf").string();
    pl::print::PdfPrinter printer;
    std::string error;
    if (!printer.Open(path, pl::print::PageSetup{pl::print::A4(), false, 300}, &error)) return 0;
    CDC dc;
    dc.Attach(printer.dc());
    CPrintInfo info;
    pView->OnBeginPrinting(&dc, &info);
    unsigned pages = 0;
    // OnPrepareDC ends the loop by clearing m_bContinuePrinting: with three pages, the call for
    // page 4 clears it and the count stays 3. The limit stops a view that never does.
    for (info.m_nCurPage = 1; info.m_nCurPage < 1000; ++info.m_nCurPage) {
        pView->OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting) break;
        ++pages;
    }
    pView->OnEndPrinting(&dc, &info);
    // The printer owns this DC, so it is detached before the CDC's destructor could delete it.
    dc.Detach();
    printer.Close(nullptr);
    std::remove(path.c_str());
    return pages;
}
