#include "app/pellorin_view.h"

#include "app/mainfrm.h"
#include "app/pellorin_doc.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/winapp.h"

IMPLEMENT_DYNCREATE(CPellorinView, CRichEditView)

BEGIN_MESSAGE_MAP(CPellorinView, CRichEditView)
ON_WM_DESTROY()
ON_COMMAND(ID_EDIT_FIND, &CPellorinView::OnEditFind)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CPellorinView::OnUpdateEditUndo)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CPellorinDoc* CPellorinView::GetDocument() const {
    return dynamic_cast<CPellorinDoc*>(m_pDocument);
}

BOOL CPellorinView::PreCreateWindow(CREATESTRUCT& cs) {
    return CRichEditView::PreCreateWindow(cs);
}

void CPellorinView::OnInitialUpdate() {
    CRichEditView::OnInitialUpdate();
    // Half an inch all round, whatever the printer says.
    m_rectMargin = CRect(720, 720, 720, 720);
}

BOOL CPellorinView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CPellorinView::OnDestroy() {
    CRichEditView::OnDestroy();
    CRichEditDoc* pDoc = GetDocument();
    COleClientItem* pActiveItem = pDoc ? pDoc->GetInPlaceActiveItem(this) : nullptr;
    if (pActiveItem && pActiveItem->GetActiveView() == this) pActiveItem->Deactivate();
}

void CPellorinView::OnEditFind() {
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CComboBoxQuor* pBox = pFrame ? &pFrame->m_wndFindCombo : nullptr;
    if (!pBox || !pBox->m_hWnd || !pBox->IsWindowVisible()) {
        CRichEditView::OnEditFind();
        return;
    }
    // From the accelerator (Ctrl+F) the box only takes the keyboard; otherwise search for its text.
    if (HIWORD(GetCurrentMessage()->wParam) == 1) {
        pBox->SetFocus();
        return;
    }
    AFX_RICHEDIT_STATE* pState = AfxGetRichEditState();
    pBox->GetWindowText(pState->strFind);
    pFrame->RememberSearch(pState->strFind); // before a "Cannot find" box, and kept after it
    m_bFirstSearch = TRUE;
    // A "Cannot find" box takes the keyboard while it is up; the search goes on from the box.
    HWND hFocus = ::GetFocus();
    const bool bFromBox = hFocus && (hFocus == pBox->m_hWnd || ::IsChild(pBox->m_hWnd, hFocus));
    FindTextSimple(pState->strFind, pState->bCase, pState->bWord, pState->bNext);
    if (bFromBox && ::IsWindow(hFocus) && ::GetFocus() != hFocus) ::SetFocus(hFocus);
}

void CPellorinView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    CRichEditView::OnUpdateEditUndo(pCmdUI);
    CWinThread* pThread = AfxGetThread();
    auto* pFrame = pThread ? dynamic_cast<CMainFrame*>(pThread->m_pMainWnd) : nullptr;
    bool bOpen = pFrame && pFrame->m_wndTree.m_hWnd && pFrame->m_wndTree.IsWindowVisible();
    pCmdUI->SetCheck(bOpen ? 2 : 0);
}
