/*
 * Ties a rich-edit view to the main frame's bars and to its document. The message map routes
 * formatting, printing and box commands to the view, and the functions below cover its set-up, its
 * teardown, searching from the toolbar's find box and the look of the Undo button. Searching and
 * the Undo look both reach into CMainFrame, so each checks that the main window really is one.
 */
#include "app/pellorin_view.h"

#include "app/mainfrm.h"
#include "app/pellorin_doc.h"
#include "app/resource.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/winapp.h"

// Each box id is mapped twice to one handler: ON_COMMAND takes the plain command and
// ON_CBN_SELENDOK a choice from the list.
IMPLEMENT_DYNCREATE(CPellorinView, CRichEditView)

BEGIN_MESSAGE_MAP(CPellorinView, CRichEditView)
ON_WM_DESTROY()
ON_COMMAND(ID_EDIT_FIND, &CPellorinView::OnEditFind)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CPellorinView::OnUpdateEditUndo)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
ON_COMMAND(ID_CHAR_BOLD, &CPellorinView::OnCharBold)
ON_COMMAND(ID_CHAR_ITALIC, &CPellorinView::OnCharItalic)
ON_COMMAND(ID_CHAR_UNDERLINE, &CPellorinView::OnCharUnderline)
ON_UPDATE_COMMAND_UI(ID_CHAR_BOLD, &CPellorinView::OnUpdateCharBold)
ON_UPDATE_COMMAND_UI(ID_CHAR_ITALIC, &CPellorinView::OnUpdateCharItalic)
ON_UPDATE_COMMAND_UI(ID_CHAR_UNDERLINE, &CPellorinView::OnUpdateCharUnderline)
ON_COMMAND(ID_PARA_LEFT, &CPellorinView::OnParaLeft)
ON_COMMAND(ID_PARA_CENTER, &CPellorinView::OnParaCenter)
ON_COMMAND(ID_PARA_RIGHT, &CPellorinView::OnParaRight)
ON_COMMAND(ID_PARA_JUSTIFY, &CPellorinView::OnParaJustify)
ON_UPDATE_COMMAND_UI(ID_PARA_LEFT, &CPellorinView::OnUpdateParaLeft)
ON_UPDATE_COMMAND_UI(ID_PARA_CENTER, &CPellorinView::OnUpdateParaCenter)
ON_UPDATE_COMMAND_UI(ID_PARA_RIGHT, &CPellorinView::OnUpdateParaRight)
ON_UPDATE_COMMAND_UI(ID_PARA_JUSTIFY, &CPellorinView::OnUpdateParaJustify)
ON_COMMAND(ID_FONT_GROW, &CPellorinView::OnFontGrow)
ON_COMMAND(ID_FONT_SHRINK, &CPellorinView::OnFontShrink)
ON_COMMAND(ID_CHAR_PLAIN, &CPellorinView::OnCharPlain)
ON_COMMAND(ID_CHAR_COLOR, &CPellorinView::OnCharColor)
ON_COMMAND(ID_FORMAT_FONT, &CPellorinView::OnFormatFont)
ON_COMMAND(ID_FORMAT_PARAGRAPH, &CPellorinView::OnFormatParagraph)
ON_COMMAND(ID_FORMAT_TABS, &CPellorinView::OnFormatTabs)
ON_UPDATE_COMMAND_UI(ID_CHAR_COLOR, &CPellorinView::OnUpdateCharColor)
ON_UPDATE_COMMAND_UI(IDC_FONTNAME, &CPellorinView::OnUpdateFontName)
ON_UPDATE_COMMAND_UI(IDC_FONTSIZE, &CPellorinView::OnUpdateFontSize)
ON_COMMAND(IDC_FONTNAME, &CPellorinView::OnFontName)
ON_COMMAND(IDC_FONTSIZE, &CPellorinView::OnFontSize)
ON_CBN_SELENDOK(IDC_FONTNAME, &CPellorinView::OnFontName)
ON_CBN_SELENDOK(IDC_FONTSIZE, &CPellorinView::OnFontSize)
END_MESSAGE_MAP()

CPellorinDoc* CPellorinView::GetDocument() const {
    // Gives null when no document is attached or it is of another class, so callers have to check.
    return dynamic_cast<CPellorinDoc*>(m_pDocument);
}

BOOL CPellorinView::PreCreateWindow(CREATESTRUCT& cs) {
    return CRichEditView::PreCreateWindow(cs);
}

// Margins are in twips, 1440 to the inch. They are set after the base call so that these values
// are the ones that stay.
void CPellorinView::OnInitialUpdate() {
    CRichEditView::OnInitialUpdate();
    // Half an inch all round, whatever the printer says.
    m_rectMargin = CRect(720, 720, 720, 720);
}

// A FALSE from here, as when the user cancels the print dialog, stops the print job.
BOOL CPellorinView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

// Another view of the same document may host the active object, so it is deactivated only if this
// view is its host.
void CPellorinView::OnDestroy() {
    CRichEditView::OnDestroy();
    CRichEditDoc* pDoc = GetDocument();
    COleClientItem* pActiveItem = pDoc ? pDoc->GetInPlaceActiveItem(this) : nullptr;
    if (pActiveItem && pActiveItem->GetActiveView() == this) pActiveItem->Deactivate();
}

// Without a visible find box, as when the toolbar stands vertically, the framework's own find
// command takes over.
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
    // The search state is shared with the framework's find commands, so the text stored here is
    // also what a later repeat looks for, and the case, word and direction options are those last
    // set there.
    AFX_RICHEDIT_STATE* pState = AfxGetRichEditState();
    pBox->GetWindowText(pState->strFind);
    pFrame->RememberSearch(pState->strFind); // before a "Cannot find" box, and kept after it
    // Starts a fresh search from the current selection instead of going on toward the point where
    // an earlier one began.
    m_bFirstSearch = TRUE;
    // A "Cannot find" box takes the keyboard while it is up; the search goes on from the box.
    HWND hFocus = ::GetFocus();
    // Read before the search, because a message box would change the focus. The window is tested
    // again afterwards, as it may be gone once the box closes.
    const bool bFromBox = hFocus && (hFocus == pBox->m_hWnd || ::IsChild(pBox->m_hWnd, hFocus));
    FindTextSimple(pState->strFind, pState->bCase, pState->bWord, pState->bNext);
    if (bFromBox && ::IsWindow(hFocus) && ::GetFocus() != hFocus) ::SetFocus(hFocus);
}

// The base class decides whether Undo is enabled; this adds only the open look, check state 2,
// while the tree panel shows. It is done here because the active view is asked before the frame.
void CPellorinView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    CRichEditView::OnUpdateEditUndo(pCmdUI);
    CWinThread* pThread = AfxGetThread();
    auto* pFrame = pThread ? dynamic_cast<CMainFrame*>(pThread->m_pMainWnd) : nullptr;
    bool bOpen = pFrame && pFrame->m_wndTree.m_hWnd && pFrame->m_wndTree.IsWindowVisible();
    pCmdUI->SetCheck(bOpen ? 2 : 0);
}
