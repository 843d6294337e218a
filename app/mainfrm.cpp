#include "app/mainfrm.h"

#include "app/resource.h"
#include "platform/fw/afxres.h"
#include "platform/fw/ctime.h"
#include "platform/fw/view.h"
#include "platform/win/richedit.h"

namespace {

// The status bar's panes: the message pane and the three lock-key indicators.
const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

} // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_COMMAND(ID_EDIT_UNDO_DROPDOWN, &CMainFrame::OnEditUndoDropDown)
ON_COMMAND(ID_DATE, &CMainFrame::OnDate)
ON_UPDATE_COMMAND_UI(ID_DATE, &CMainFrame::OnUpdateDate)
ON_COMMAND(ID_DATE_DROPDOWN, &CMainFrame::OnDateDropDown)
ON_COMMAND(ID_CHAR_COLOR_DROPDOWN, &CMainFrame::OnCharColorDropDown)
ON_COMMAND(ID_WINDOWS_DIALOG, &CMainFrame::OnWindowsDialog)
ON_COMMAND_EX(ID_VIEW_FORMATBAR, &CMainFrame::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_FORMATBAR, &CMainFrame::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI_RANGE(AFX_IDM_FIRST_MDICHILD, ID_WINDOWS_DIALOG,
                           &CMainFrame::OnUpdateWindowsDialog)
END_MESSAGE_MAP()

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CMDIFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE; }

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    // Undo and Date get an arrow section that opens their drop-down panels.
    for (UINT id : {static_cast<UINT>(ID_EDIT_UNDO), static_cast<UINT>(ID_DATE)}) {
        int index = m_wndToolBar.CommandToIndex(id);
        m_wndToolBar.SetButtonStyle(index, m_wndToolBar.GetButtonStyle(index) | TBSTYLE_DROPDOWN);
    }
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, static_cast<int>(sizeof indicators / sizeof indicators[0])))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    // On a row of its own under the toolbar; a frame without it still works.
    if (m_wndFormatBar.Create(this))
        DockControlBar(&m_wndFormatBar);
    else if (m_wndFormatBar.m_hWnd)
        m_wndFormatBar.DestroyWindow();
    CreateFindBox();          // nor does a find box that cannot be made
    CreateDropDownControls(); // a panel that cannot be made does not stop the frame
    LoadBarState("Dock");
    return 0;
}

void CMainFrame::OnDestroy() {
    SaveBarState("Dock");
    CMDIFrameWnd::OnDestroy();
}

void CMainFrame::OnDate() {
    CFrameWnd* pFrame = GetActiveFrame();
    CView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
    if (!pView) return;
    CString text = CTime::GetCurrentTime().Format("%m/%d/%y\n");
    // At the end, whatever the selection, and out of the undo history.
    int n = pView->GetWindowTextLength();
    pView->SendMessage(EM_SETSEL, static_cast<WPARAM>(n + 1), n + 1);
    pView->SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
    int m = pView->GetWindowTextLength();
    pView->SendMessage(EM_SETSEL, static_cast<WPARAM>(m + 1), m + 1);
    pView->SendMessage(EM_SCROLLCARET);
}
