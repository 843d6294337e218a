#include "platform/fw/preview_view.h"

#include <algorithm>

#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/dc.h"
#include "platform/fw/dc_windows.h"
#include "platform/fw/dockbar.h"
#include "platform/fw/framewnd.h"
#include "platform/fw/preview_bar.h"
#include "platform/fw/printsetup.h"
#include "platform/fw/winapp.h"
#include "platform/fw/wnd_class.h"
#include "platform/print/printer_info.h"
#include "platform/win/gdi.h"
#include "platform/win/messages.h"
#include "platform/win/scrollbar.h"
#include "platform/win/window.h"

IMPLEMENT_DYNAMIC(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_KEYDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEACTIVATE()
ON_WM_DESTROY()
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
ON_COMMAND(ID_FILE_PRINT, &CPreviewView::OnPreviewPrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CPreviewView::OnPreviewClose)
ON_COMMAND(ID_FILE_PRINT_SETUP, &CPreviewView::OnPrintSetup)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnUpdateAlways)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CPreviewView::OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_SETUP, &CPreviewView::OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CPreviewView::OnUpdatePreview)
END_MESSAGE_MAP()

namespace {

// A page never found to end: the count stops here rather than run on.
constexpr unsigned kMaxPages = 10000;
constexpr int kLineStep = 32; // pixels a scroll arrow or an arrow key moves

// Commands that open, close or switch documents: they leave preview and then run as usual.
bool LeavesPreview(UINT nID) {
    switch (nID) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_CLOSE:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_WINDOW_NEW:
    case ID_WINDOW_ARRANGE:
    case ID_WINDOW_CASCADE:
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_TILE_VERT:
        return true;
    default:
        return nID >= ID_FILE_MRU_FIRST && nID <= ID_FILE_MRU_LAST;
    }
}

// Commands that go on in preview as they would without it.
bool RunsInPreview(UINT nID) {
    return nID == ID_APP_EXIT || nID == ID_APP_ABOUT;
}

} // namespace

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() {
    // A frame going away with preview still showing takes this view with it.
    EndPrinting();
}

CView* CPreviewView::GetPrintView() const {
    // The print view may have gone (its document closed) while preview showed.
    if (!m_pPrintView || !::IsWindow(m_hWndPrintView) ||
        CWnd::FromHandlePermanent(m_hWndPrintView) != m_pPrintView)
        return nullptr;
    return m_pPrintView;
}

BOOL CPreviewView::Start(CFrameWnd* pFrame, CView* pPrintView) {
    if (!pFrame || !pPrintView || pFrame->IsInPreviewMode()) return FALSE;
    m_pFrame = pFrame;
    m_pPrintView = pPrintView;
    m_hWndPrintView = pPrintView->m_hWnd;
    if (!Prepare()) return FALSE;

    auto* pBar = new CPreviewBar;
    if (!pBar->Create(pFrame)) {
        delete pBar;
        return FALSE;
    }
    m_pToolBar = pBar;
    if (!AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG) ||
        !CWnd::Create(_afxWndFrameOrView, nullptr, WS_CHILD | WS_HSCROLL | WS_VSCROLL,
                      CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_FIRST)) {
        m_pToolBar->DestroyWindow();
        m_pToolBar = nullptr;
        return FALSE;
    }
    pFrame->OnSetPreviewMode(TRUE, this);
    ShowWindow(SW_SHOW);
    SetFocus();
    Changed();
    return TRUE;
}

BOOL CPreviewView::Prepare() {
    EndPrinting();
    m_info = CPrintInfo();
    m_info.m_bPreview = TRUE;
    if (!m_pPrintView->OnPreparePrinting(&m_info)) return FALSE;
    pl::print::PageSetup setup;
    setup.paper = m_info.m_settings.m_paper;
    setup.landscape = m_info.m_settings.m_bLandscape;
    m_printer = std::make_unique<pl::print::PrinterInfoDC>(setup);
    if (!m_printer->dc()) return FALSE;
    m_layout.SetPaper(m_printer->pageWidth(), m_printer->pageHeight(), m_printer->dpi());
    // The pages are counted once for the paper: the document cannot change while preview shows.
    CDC dc;
    dc.m_hDC = dc.m_hAttribDC = m_printer->dc();
    m_pPrintView->OnBeginPrinting(&dc, &m_info);
    m_bPrinting = TRUE;
    dc.m_hDC = dc.m_hAttribDC = nullptr;
    m_layout.SetPageCount(CountPages());
    return TRUE;
}

void CPreviewView::EndPrinting() {
    if (!m_bPrinting) return;
    m_bPrinting = FALSE;
    if (CView* pView = GetPrintView()) {
        CDC dc;
        dc.m_hDC = dc.m_hAttribDC = m_printer ? m_printer->dc() : nullptr;
        pView->OnEndPrinting(&dc, &m_info);
        dc.m_hDC = dc.m_hAttribDC = nullptr;
    }
}

void CPreviewView::OnPrintSetup() {
    // Another paper or orientation shows at once, from the first page.
    if (AfxGetApp()) AfxGetApp()->OnFilePrintSetup();
    if (!GetPrintView()) return;
    const CPageSetup& now = AfxGetPageSetup();
    if (now.m_paper.name == m_info.m_settings.m_paper.name &&
        now.m_bLandscape == m_info.m_settings.m_bLandscape)
        return;
    if (!Prepare()) {
        Close();
        return;
    }
    m_layout.SetCurrentPage(1);
    Changed();
}

unsigned CPreviewView::CountPages() {
    CDC dc;
    dc.m_hDC = dc.m_hAttribDC = m_printer->dc();
    unsigned pages = 0;
    for (unsigned page = m_info.GetFromPage(); page <= m_info.GetToPage() && pages < kMaxPages;
         ++page) {
        m_info.m_nCurPage = page;
        m_info.m_bContinuePrinting = TRUE;
        m_pPrintView->OnPrepareDC(&dc, &m_info);
        if (!m_info.m_bContinuePrinting) break;
        ++pages;
    }
    dc.m_hDC = dc.m_hAttribDC = nullptr;
    m_info.SetMaxPage(std::max(1u, pages));
    return pages;
}

void CPreviewView::Close() {
    if (m_bClosed) return;
    m_bClosed = TRUE;
    EndPrinting();
    if (m_pToolBar) {
        // Its button's click may be what runs this: the bar goes once that is done.
        m_pToolBar->ShowWindow(SW_HIDE);
        m_pToolBar->PostMessage(WM_CLOSE);
        m_pToolBar = nullptr;
    }
    ShowWindow(SW_HIDE);
    SetDlgCtrlID(0);
    if (m_pFrame) m_pFrame->OnSetPreviewMode(FALSE, this);
    if (CView* pView = GetPrintView()) {
        if (CFrameWnd* pViewFrame = pView->GetParentFrame()) pViewFrame->SetActiveView(pView);
        pView->SetFocus();
    }
    // The window goes when the message being handled (a click of the bar, a key) is done.
    PostMessage(WM_CLOSE);
}

void CPreviewView::LeaveAndSend(UINT nID) {
    CFrameWnd* pFrame = m_pFrame;
    HWND hWndFrame = pFrame ? pFrame->m_hWnd : nullptr;
    Close();
    if (hWndFrame) ::SendMessageA(hWndFrame, WM_COMMAND, nID, 0);
}

void CPreviewView::OnDestroy() {
    // Destroyed some other way than Close (the frame went): nothing of the frame to restore.
    if (!m_bClosed && m_pFrame && m_pFrame->m_pPreviewView == this) {
        m_pFrame->m_pPreviewView = nullptr;
        m_pFrame->m_aPreviewHidden.clear();
    }
    CView::OnDestroy();
}

void CPreviewView::OnActivateView(BOOL bActivate, CView*, CView*) {
    if (bActivate && m_hWnd) SetFocus();
}

int CPreviewView::OnMouseActivate(CWnd*, UINT, UINT) {
    // Not a view of the frame's: the frame's active view stays the one previewed.
    SetFocus();
    return MA_ACTIVATE;
}

// ---- commands ----------------------------------------------------------------------------------

BOOL CPreviewView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    const bool update = static_cast<UINT>(nCode) == CN_UPDATE_COMMAND_UI;
    if (nCode != CN_COMMAND && !update) return FALSE;
    if (RunsInPreview(nID)) return FALSE;
    if (LeavesPreview(nID)) {
        // Enabled as the frame and the application would have it; carried out after preview.
        if (update) return FALSE;
        if (!pHandlerInfo) LeaveAndSend(nID);
        return TRUE;
    }
    // Editing and every other command of the document makes no sense over its preview: greyed,
    // and one that comes anyway (an accelerator) stops here, before the frame's own handlers.
    if (update && pExtra) static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
    return TRUE;
}

void CPreviewView::OnPreviewClose() {
    Close();
}

void CPreviewView::OnPreviewPrint() {
    // Print... leaves preview and prints the document as File Print does.
    if (!GetPrintView()) {
        Close();
        return;
    }
    LeaveAndSend(ID_FILE_PRINT);
}

void CPreviewView::OnNextPage() {
    if (m_layout.NextPage()) Changed();
}

void CPreviewView::OnPrevPage() {
    if (m_layout.PrevPage()) Changed();
}

void CPreviewView::OnNumPageChange() {
    if (m_layout.TogglePages()) Changed();
}

void CPreviewView::OnZoomIn() {
    if (m_layout.ZoomIn()) Changed();
}

void CPreviewView::OnZoomOut() {
    if (m_layout.ZoomOut()) Changed();
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_layout.CanNext());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_layout.CanPrev());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
    // The button offers what a press would show.
    pCmdUI->SetText(m_layout.PagesAsked() == 1 ? "Two Page" : "One Page");
    pCmdUI->Enable(m_layout.CanToggle());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_layout.CanZoomIn());
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_layout.CanZoomOut());
}

void CPreviewView::OnUpdateAlways(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

void CPreviewView::OnUpdatePreview(CCmdUI* pCmdUI) {
    // Chosen again it closes preview. No check mark: the view's own entry would not clear it.
    pCmdUI->Enable(TRUE);
}

BOOL CPreviewView::GetMessageString(UINT nID, CString& rMessage) const {
    struct Prompt {
        UINT id;
        const char* text;
    };
    static const Prompt kPrompts[] = {
        {AFX_ID_PREVIEW_CLOSE, "Close print preview mode"},
        {AFX_ID_PREVIEW_PRINT, "Print the document"},
        {AFX_ID_PREVIEW_NEXT, "Show the next page"},
        {AFX_ID_PREVIEW_PREV, "Show the previous page"},
        {AFX_ID_PREVIEW_NUMPAGE, "Show one page or two pages side by side"},
        {AFX_ID_PREVIEW_ZOOMIN, "Enlarge the page"},
        {AFX_ID_PREVIEW_ZOOMOUT, "Show more of the page"},
    };
    if (nID == AFX_IDS_IDLEMESSAGE) {
        rMessage = const_cast<pl::fw::PreviewLayout&>(m_layout).StatusText();
        return TRUE;
    }
    for (const Prompt& p : kPrompts) {
        if (p.id != nID) continue;
        // The application's string table may word them; Close's prompt is its own string.
        CString full;
        if (full.LoadString(nID == AFX_ID_PREVIEW_CLOSE ? AFX_IDS_PREVIEW_CLOSE : nID))
            AfxExtractSubString(rMessage, full, 0);
        else
            rMessage = p.text;
        return TRUE;
    }
    return FALSE;
}

// ---- keys, mouse, scrolling ------------------------------------------------------------------

BOOL CPreviewView::PreTranslateMessage(MSG* pMsg) {
    // Esc closes preview before any accelerator sees it.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        Close();
        return TRUE;
    }
    return CView::PreTranslateMessage(pMsg);
}

void CPreviewView::OnKeyDown(UINT nChar, UINT, UINT) {
    switch (nChar) {
    case VK_NEXT:
        if (m_layout.Zoom() == 0)
            OnNextPage();
        else
            Scroll(0, m_layout.SheetSize().cy / 2);
        break;
    case VK_PRIOR:
        if (m_layout.Zoom() == 0)
            OnPrevPage();
        else
            Scroll(0, -m_layout.SheetSize().cy / 2);
        break;
    case VK_DOWN:
        Scroll(0, kLineStep);
        break;
    case VK_UP:
        Scroll(0, -kLineStep);
        break;
    case VK_RIGHT:
        Scroll(kLineStep, 0);
        break;
    case VK_LEFT:
        Scroll(-kLineStep, 0);
        break;
    case VK_HOME:
        if (m_layout.SetCurrentPage(1)) Changed();
        break;
    case VK_END:
        if (m_layout.SetCurrentPage(m_layout.PageCount())) Changed();
        break;
    default:
        break;
    }
}

void CPreviewView::Scroll(int dx, int dy) {
    POINT p = m_layout.Scroll();
    if (m_layout.SetScroll(POINT{p.x + dx, p.y + dy})) Changed();
}

namespace {

int ScrollTarget(HWND hWnd, int bar, UINT code, int line) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ::GetScrollInfo(hWnd, bar, &si);
    int page = static_cast<int>(si.nPage);
    switch (code) {
    case SB_LINEUP:
        return si.nPos - line;
    case SB_LINEDOWN:
        return si.nPos + line;
    case SB_PAGEUP:
        return si.nPos - page;
    case SB_PAGEDOWN:
        return si.nPos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return si.nTrackPos;
    case SB_TOP:
        return si.nMin;
    case SB_BOTTOM:
        return si.nMax;
    default:
        return si.nPos;
    }
}

} // namespace

void CPreviewView::OnHScroll(UINT nSBCode, UINT, CScrollBar*) {
    int x = ScrollTarget(m_hWnd, SB_HORZ, nSBCode, kLineStep);
    if (m_layout.SetScroll(POINT{x, m_layout.Scroll().y})) Changed();
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
    int y = ScrollTarget(m_hWnd, SB_VERT, nSBCode, kLineStep);
    if (m_layout.SetScroll(POINT{m_layout.Scroll().x, y})) Changed();
}

BOOL CPreviewView::OnMouseWheel(UINT, short zDelta, CPoint) {
    int steps = -zDelta / WHEEL_DELTA;
    if (steps == 0) return TRUE;
    // Whole pages turn the page; a zoomed page scrolls.
    if (m_layout.Zoom() == 0) {
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? OnNextPage() : OnPrevPage();
    } else {
        Scroll(0, steps * 3 * kLineStep);
    }
    return TRUE;
}

void CPreviewView::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    for (int n = 0; n < m_layout.PagesShown(); ++n) {
        RECT sheet = m_layout.SheetRect(n);
        if (::PtInRect(&sheet, point)) {
            if (m_layout.ZoomAt(point)) Changed();
            return;
        }
    }
}

// ---- drawing -----------------------------------------------------------------------------------

void CPreviewView::OnSize(UINT, int cx, int cy) {
    m_layout.SetWindow(cx, cy);
    Changed();
}

void CPreviewView::Changed() {
    if (!m_hWnd) return;
    SIZE content = m_layout.ContentSize();
    CRect client;
    GetClientRect(&client);
    POINT scroll = m_layout.Scroll();
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // A bar shows only while the content is larger than the window.
    si.nMax = content.cx > client.Width() ? content.cx - 1 : 0;
    si.nPage = content.cx > client.Width() ? static_cast<UINT>(client.Width()) : 0;
    si.nPos = scroll.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = content.cy > client.Height() ? content.cy - 1 : 0;
    si.nPage = content.cy > client.Height() ? static_cast<UINT>(client.Height()) : 0;
    si.nPos = scroll.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    Invalidate(TRUE);
    if (m_pFrame && m_pFrame->m_pPreviewView == this) m_pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

BOOL CPreviewView::OnEraseBkgnd(CDC*) {
    return TRUE; // OnPaint covers every pixel
}

void CPreviewView::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The desk the sheets lie on, each sheet with its outline and a shadow, then the page.
    ::FillRect(dc.GetSafeHdc(), &client, GetSysColorBrush(COLOR_APPWORKSPACE));
    for (int n = 0; n < m_layout.PagesShown(); ++n) {
        RECT sheet = m_layout.SheetRect(n);
        if (sheet.right <= sheet.left) continue;
        const int s = pl::fw::PreviewLayout::kShadow;
        dc.FillSolidRect(sheet.right + 1, sheet.top + s, s, sheet.bottom - sheet.top + 1,
                         RGB(0, 0, 0));
        dc.FillSolidRect(sheet.left + s, sheet.bottom + 1, sheet.right - sheet.left + 1, s,
                         RGB(0, 0, 0));
        RECT outline{sheet.left - 1, sheet.top - 1, sheet.right + 1, sheet.bottom + 1};
        ::FrameRect(dc.GetSafeHdc(), &outline, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        dc.FillSolidRect(sheet.left, sheet.top, sheet.right - sheet.left, sheet.bottom - sheet.top,
                         RGB(255, 255, 255));
        DrawPage(&dc, sheet, m_layout.CurrentPage() + static_cast<unsigned>(n));
    }
}

void CPreviewView::DrawPage(CDC* pDC, const RECT& sheet, unsigned nPage) {
    CView* pView = GetPrintView();
    if (!pView || !m_bPrinting || nPage > m_layout.PageCount()) return;
    HDC hdc = pDC->GetSafeHdc();
    int saved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, sheet.left, sheet.top, sheet.right, sheet.bottom);
    // The printer's page mapped onto the sheet: the print view draws in printer pixels.
    ::SetMapMode(hdc, MM_ANISOTROPIC);
    ::SetWindowOrgEx(hdc, 0, 0, nullptr);
    ::SetWindowExtEx(hdc, m_printer->pageWidth(), m_printer->pageHeight(), nullptr);
    ::SetViewportExtEx(hdc, sheet.right - sheet.left, sheet.bottom - sheet.top, nullptr);
    ::SetViewportOrgEx(hdc, sheet.left, sheet.top, nullptr);
    CDC dc;
    dc.m_hDC = hdc;
    dc.m_hAttribDC = m_printer->dc();
    m_info.m_nCurPage = nPage;
    m_info.m_bContinuePrinting = TRUE;
    pView->OnPrepareDC(&dc, &m_info);
    if (m_info.m_bContinuePrinting) {
        m_info.m_rectDraw.SetRect(0, 0, m_printer->pageWidth(), m_printer->pageHeight());
        pView->OnPrint(&dc, &m_info);
    }
    dc.m_hDC = dc.m_hAttribDC = nullptr;
    ::RestoreDC(hdc, saved);
}

// ---- the frame's side --------------------------------------------------------------------------

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPreviewView* pPreview) {
    if (bPreview) {
        m_pPreviewView = pPreview;
        m_aPreviewHidden.clear();
        // Every bar but the status bar and the preview's own, floating ones with their frame.
        for (CControlBar* pBar : std::vector<CControlBar*>(m_listControlBars)) {
            if (!pBar->m_hWnd || pBar->IsKindOf(RUNTIME_CLASS(CDockBar)) ||
                pBar->IsKindOf(RUNTIME_CLASS(CPreviewBar)) ||
                pBar->GetDlgCtrlID() == AFX_IDW_STATUS_BAR || !pBar->IsWindowVisible())
                continue;
            HWND hide = pBar->m_hWnd;
            if (pBar->IsFloating())
                if (CFrameWnd* pMini = pBar->GetParentFrame(); pMini && pMini != this)
                    hide = pMini->m_hWnd;
            if (std::find(m_aPreviewHidden.begin(), m_aPreviewHidden.end(), hide) !=
                m_aPreviewHidden.end())
                continue;
            ::ShowWindow(hide, SW_HIDE);
            m_aPreviewHidden.push_back(hide);
        }
        // The pane (the document windows) steps aside for the preview view.
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (child != pPreview->m_hWnd && ::GetDlgCtrlID(child) == AFX_IDW_PANE_FIRST) {
                ::SetWindowLongA(child, GWL_ID, AFX_IDW_PANE_SAVE);
                ::ShowWindow(child, SW_HIDE);
            }
        }
    } else {
        if (m_pPreviewView != pPreview) return;
        m_pPreviewView = nullptr;
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (::GetDlgCtrlID(child) == AFX_IDW_PANE_SAVE) {
                ::SetWindowLongA(child, GWL_ID, AFX_IDW_PANE_FIRST);
                ::ShowWindow(child, SW_SHOWNA);
            }
        }
        for (HWND h : m_aPreviewHidden)
            if (::IsWindow(h)) ::ShowWindow(h, SW_SHOWNA);
        m_aPreviewHidden.clear();
    }
    RecalcLayout();
    SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CView::OnFilePrintPreview() {
    // The top-level frame shows the preview, over all its document windows.
    CFrameWnd* pFrame = nullptr;
    if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain->IsFrameWnd())
        pFrame = static_cast<CFrameWnd*>(pMain);
    if (!pFrame) pFrame = GetParentFrame();
    if (!pFrame || pFrame->IsInPreviewMode()) return;
    auto* pPreview = new CPreviewView;
    if (!pPreview->Start(pFrame, this)) {
        // Not a window yet (or no longer one): the object is ours to delete.
        if (pPreview->m_hWnd)
            pPreview->DestroyWindow();
        else
            delete pPreview;
    }
}
