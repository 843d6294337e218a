/*
 * Runs a top-level or document window around a view: it creates the window from resources, divides
 * the client area between control bars and the view, routes commands, and keeps the title, status
 * text and menu states current. LoadFrame calls Create, whose window creation runs OnCreate and so
 * makes the view and the first layout before Create returns. Commands go from the preview or
 * active view to the frame and then to the application. Layout and title work can be left as bits
 * in m_nIdleFlags, which OnIdleUpdateCmdUI carries out and clears. The object deletes itself in
 * PostNcDestroy, so it must be allocated with new and not touched once its window is gone.
 */
#include "platform/fw/framewnd.h"

#include <algorithm>
#include <cstring>

#include "platform/fw/afx_state.h"
#include "platform/fw/afxpriv.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/cmenu.h"
#include "platform/fw/controlbar.h"
#include "platform/fw/dc.h"
#include "platform/fw/document.h"
#include "platform/fw/preview_view.h"
#include "platform/fw/view.h"
#include "platform/fw/winapp.h"
#include "platform/fw/wnd_class.h"
#include "platform/win/accel.h"
#include "platform/win/gdi.h"
#include "platform/win/menu.h"
#include "platform/win/resources.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// Skips iSubString separators and copies up to the next one or the end. With "a|b|c", '|' and 1
// the result is "b"; index 3 finds no third separator and returns FALSE with rString empty. An
// empty field still returns TRUE. rString is emptied before the source is read, so the two must
// not share a buffer.
BOOL AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep) {
    rString.Empty();
    if (!lpszFullString) return FALSE;
    const char* p = lpszFullString;
    while (iSubString-- > 0) {
        p = std::strchr(p, chSep);
        if (!p) return FALSE;
        ++p;
    }
    const char* end = std::strchr(p, chSep);
    rString = CString(p, end ? static_cast<int>(end - p) : static_cast<int>(std::strlen(p)));
    return TRUE;
}

// The two bar commands share one pair of handlers, which use the command's id to find the bar with
// the same child window id. A new bar of this kind therefore needs its window id equal to its
// command id.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_SETFOCUS()
ON_WM_ERASEBKGND()
ON_WM_MENUSELECT()
ON_WM_INITMENUPOPUP()
ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
ON_MESSAGE(WM_POPMESSAGESTRING, &CFrameWnd::OnPopMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
ON_MESSAGE(WM_SIZEPARENT, &CFrameWnd::OnSizeParent)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

// A menu attached to a window is destroyed along with it, so this covers only a menu left without
// one. IsMenu keeps a handle that is already gone from being destroyed again.
CFrameWnd::~CFrameWnd() {
    if (m_hMenuDefault && IsMenu(m_hMenuDefault) && !m_hWnd) DestroyMenu(m_hMenuDefault);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) {
        AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
        cs.lpszClass = _afxWndFrameOrView;
    }
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
    HMENU hMenu = nullptr;
    // The menu is loaded before any window exists, so a missing menu resource fails without
    // leaving a window to undo.
    if (lpszMenuName) {
        hMenu = LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
        if (!hMenu) return FALSE;
    }
    // These members are set before CreateEx because OnCreate runs inside it, and because after a
    // failed creation the object may no longer exist.
    m_hMenuDefault = hMenu;
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    // rectDefault asks the window manager to choose the place and size.
    bool chosen = rect.left == CW_USEDEFAULT;
    // rectDefault has CW_USEDEFAULT on its left and top but 0 on its right and bottom, so
    // subtracting would overflow instead of giving a size; the marker is passed on as it is.
    int cx = chosen ? CW_USEDEFAULT : rect.right - rect.left;
    int cy = chosen ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, cx, cy,
                  AfxGetSafeHwnd(pParentWnd), hMenu, pContext)) {
        // A frame whose creation failed has run PostNcDestroy (and so may be gone): touch nothing.
        if (hMenu) DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

// One resource id names the title string, icon, menu and accelerator table. Only the menu is
// required, since Create fails without it; a missing string leaves m_strTitle as it was.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    HINSTANCE hInst = AfxGetResourceHandle();
    CString full;
    if (full.LoadString(nIDResource)) AfxExtractSubString(m_strTitle, full, 0);
    HICON hIcon = LoadIconA(hInst, MAKEINTRESOURCE(nIDResource));
    // A window class takes a system colour as its index plus one, so that index 0 is not mistaken
    // for no brush.
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    // Create assigns m_strTitle from the pointer it receives, so it is given a copy instead of the
    // member's own buffer.
    CString title = m_strTitle;
    if (!Create(lpszClass, title, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
                pContext))
        return FALSE;
    LoadSmallIcon(nIDResource);
    m_hAccelTable = LoadAcceleratorsA(hInst, MAKEINTRESOURCE(nIDResource));
    // Without a creation context the views get their initial update here. With one, nothing is
    // sent, and the caller has to do it once the document is ready.
    if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

// Runs inside CreateEx, whose last argument arrives as lpCreateParams. Returning -1 makes the
// creation fail, and Create then returns FALSE.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (Default() == -1) return -1;
    CCreateContext* pContext = lpcs ? static_cast<CCreateContext*>(lpcs->lpCreateParams) : nullptr;
    // A document window is made through the MDI client, which passes its creation record.
    if (lpcs && lpcs->lpCreateParams && (GetExStyle() & WS_EX_MDICHILD))
        pContext = reinterpret_cast<CCreateContext*>(static_cast<MDICREATESTRUCT*>(lpcs->lpCreateParams)->lParam);
    if (!OnCreateClient(lpcs, pContext)) return -1;
    // The view was created with an empty rectangle and gets its first real size from this layout,
    // so it must exist by now.
    RecalcLayout();
    return 0;
}

// A frame with no context or no view class is still a success; its client area simply stays
// without a view. The id given to the view is the one RecalcLayout treats as the pane that takes
// the leftover space.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    // The cast gives null both when the class could not make an object and when the object is not
    // a window.
    auto* pView = dynamic_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (!pView) return nullptr;
    // A view whose window cannot be made releases itself (views delete themselves).
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext)) return nullptr;
    return pView;
}

void CFrameWnd::LoadSmallIcon(UINT nIDResource) {
    auto hIcon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource),
                                                 IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                 ::GetSystemMetrics(SM_CYSMICON), 0));
    if (!hIcon) return; // the class's icon, drawn small, stays
    // The new icon is set before the old one is destroyed, so the window never refers to a dead
    // handle. The frame owns m_hIconSmall and releases it in OnDestroy.
    SetIcon(hIcon, FALSE);
    if (m_hIconSmall) ::DestroyIcon(m_hIconSmall);
    m_hIconSmall = hIcon;
}

void CFrameWnd::OnDestroy() {
    // Bars are children and go with the window; forget them so nothing reaches a dead bar.
    m_listControlBars.clear();
    if (m_hIconSmall) {
        // No window may keep drawing an icon that is gone.
        if (GetIcon(FALSE) == m_hIconSmall) SetIcon(nullptr, FALSE);
        ::DestroyIcon(m_hIconSmall);
        m_hIconSmall = nullptr;
    }
    // Ending the message loop is decided here, while the main window pointer still names this
    // frame; PostNcDestroy clears the thread's pointer later.
    if (AfxGetMainWnd() == this) PostQuitMessage(0);
    Default();
}

void CFrameWnd::OnClose() {
    // A frame closes from its normal look: preview first gives the document windows back.
    if (m_pPreviewView) m_pPreviewView->Close();
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        // Closing the main window closes every document; one the user keeps stops the close.
        if (!pApp->SaveAllModified()) return;
        // Reached only after SaveAllModified has agreed for the documents, so a refusal leaves
        // them all open.
        pApp->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* pDocument = GetActiveDocument();
    if (pDocument && !pDocument->CanCloseFrame(this)) return;
    if (pDocument && pDocument->m_bAutoDelete) {
        // A view in another frame means the document has a second window. With "Title:1" and
        // "Title:2" open, closing one destroys just that frame and the document lives on.
        bool last = true;
        for (CView* pView : pDocument->Views())
            if (pView->GetParentFrame() != this) last = false;
        if (last) {
            // The document's last window: closing the document closes the window.
            pDocument->OnCloseDocument();
            // The frame may already be deleted here, so nothing of it may be used after the
            // document has closed.
            return;
        }
    }
    DestroyWindow();
}

// The last call a frame gets for its window. The thread's main window pointer is cleared first so
// that it does not outlive the object.
void CFrameWnd::PostNcDestroy() {
    if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this) thread->m_pMainWnd = nullptr;
    delete this;
}

void CFrameWnd::OnSize(UINT nType, int, int) {
    Default();
    // A minimized window has no useful client area, so the bars and view keep the layout they had.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

// The frame does not keep the focus when it has something to give it to, so typing reaches the
// preview or the view after the frame is activated.
void CFrameWnd::OnSetFocus(CWnd*) {
    if (m_pPreviewView && m_pPreviewView->m_hWnd)
        m_pPreviewView->SetFocus();
    else if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        Default();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
    // With a view filling the client area there is nothing of the frame itself to erase.
    if (m_pViewActive) return TRUE;
    // The bars and the client window paint themselves over the frame: erase only what they leave
    // uncovered, so a full repaint writes each pixel once.
    const int saved = pDC ? pDC->SaveDC() : 0;
    // Each visible child is cut out of the clip region before the default erase fills the
    // background through the same device context. RestoreDC then undoes the cuts, which would
    // otherwise also clip later drawing.
    if (pDC) {
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child)) continue;
            // The rectangle comes in screen coordinates and the clip needs client ones. With the
            // client origin at (100, 130), a child at (110, 150) maps to (10, 20).
            RECT r;
            ::GetWindowRect(child, &r);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            pDC->ExcludeClipRect(&r);
        }
    }
    const BOOL erased = static_cast<BOOL>(Default()) || pDC == nullptr;
    if (pDC) pDC->RestoreDC(saved);
    return erased;
}

void CFrameWnd::RecalcLayout(BOOL) {
    // Moving children can send messages that ask for a layout again; the flag turns such a nested
    // call into a no-op. Clearing idleLayout afterwards drops a delayed request that this pass has
    // already met.
    if (m_bInRecalcLayout || !m_hWnd) return;
    m_bInRecalcLayout = TRUE;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    m_bInRecalcLayout = FALSE;
    m_nIdleFlags &= ~idleLayout;
}

// Only marks the layout as due, so several requests before the next idle update cost a single
// pass.
void CFrameWnd::DelayRecalcLayout(BOOL) { m_nIdleFlags |= idleLayout; }

// Each bar in the id range receives the same record, takes its strip from layout.rect, and leaves
// the rest for the next, so child window order decides who claims space first. If a client of 800
// by 600 loses 30 at the top and 20 at the bottom, the leftover pane is placed at (0, 30) with
// size 800 by 550.
void CFrameWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver) {
    AFX_SIZEPARENTPARAMS layout{};
    CRect client;
    GetClientRect(&client);
    layout.rect = client;
    layout.bStretch = TRUE;
    HWND leftOver = nullptr;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Ids are compared as 16-bit values: a child whose id is -1 becomes 0xFFFF and still falls
        // in the range RecalcLayout passes.
        UINT id = static_cast<UINT>(::GetDlgCtrlID(child)) & 0xFFFF;
        if (id == nIDLeftOver)
            leftOver = child;
        else if (id >= nIDFirst && id <= nIDLast)
            ::SendMessageA(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (leftOver) {
        const RECT& r = layout.rect;
        ::SetWindowPos(leftOver, nullptr, r.left, r.top, std::max<LONG>(0, r.right - r.left),
                       std::max<LONG>(0, r.bottom - r.top), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// A frame that is itself a child takes no strip from its parent's layout and leaves the record
// unchanged.
LRESULT CFrameWnd::OnSizeParent(WPARAM, LPARAM) { return 0; }

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld) return;
    // While the old view is being told it loses activation, the frame has no active view, so
    // commands and focus cannot reach it by this route. The pointer is not owned: a view must be
    // taken off with a null before it is deleted.
    m_pViewActive = nullptr;
    if (pViewOld && bNotify) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active view first (it passes on to its document), then the frame, then the application.
    // While print preview shows, the preview takes the view's place.
    if (m_pPreviewView) {
        if (m_pPreviewView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    } else if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    // The first target that handles the command ends the search, so a view can take over a command
    // the frame or application also handles.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return FALSE;
}

// Accelerators are tried against this frame even when a child has the focus. TRUE means the key
// became a command and must not be dispatched as well.
BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable &&
        TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // For -1, a visible frame keeps its size and state, while a hidden one is shown in its normal
    // state.
    if (nCmdShow == -1) nCmdShow = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
    ShowWindow(nCmdShow);
    BringWindowToTop();
}

// ---- messages in the status bar ------------------------------------------------------------------

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

// Only the first field of the string resource is the prompt. An id without a string gives an empty
// text, not the previous one.
void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
    if (m_pPreviewView && m_pPreviewView->GetMessageString(nID, rMessage)) return;
    CString full;
    if (full.LoadString(nID))
        AfxExtractSubString(rMessage, full, 0);
    else
        rMessage.Empty();
}

// The text travels with id 0, which OnIdleUpdateCmdUI takes for a prompt nobody replaced, so it
// gives way to the idle message at the next idle update. The message is sent, not posted, so the
// pointer need only last for this call.
void CFrameWnd::SetMessageText(LPCSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText)); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID, 0); }

// Returns the id shown before. The ids are recorded even without a status bar; a text in lParam
// wins over the id, and id 0 without a text clears the bar.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    UINT nIDLast = m_nIDLastMessage;
    m_nIDLastMessage = static_cast<UINT>(wParam);
    m_nIDTracking = static_cast<UINT>(wParam);
    CWnd* pBar = GetMessageBar();
    if (!pBar) return nIDLast;
    CString text;
    if (lParam) {
        text = reinterpret_cast<LPCSTR>(lParam);
    } else if (wParam == AFX_IDS_IDLEMESSAGE || wParam == 0) {
        if (wParam) GetMessageString(AFX_IDS_IDLEMESSAGE, text);
    } else {
        GetMessageString(static_cast<UINT>(wParam), text);
    }
    pBar->SetWindowText(text);
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam) {
    return OnSetMessageString(wParam ? wParam : AFX_IDS_IDLEMESSAGE, lParam);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    UINT id;
    if (nFlags == 0xFFFF && !hSysMenu) {
        id = AFX_IDS_IDLEMESSAGE; // the menu closed
    } else if (nFlags & (MF_SEPARATOR | MF_POPUP)) {
        id = 0;
    } else if (nItemID >= 0xF000 && nItemID < 0xF1F0) {
        // System commands are spaced 16 apart and their low four bits are ignored: 0xF060 gives
        // (0x60 >> 4) = 6, the sixth string after AFX_IDS_SCSIZE.
        id = AFX_IDS_SCSIZE + ((nItemID - 0xF000) >> 4);
    } else if (nItemID >= AFX_IDM_FIRST_MDICHILD) {
        id = AFX_IDS_MDICHILD;
    } else {
        id = nItemID;
    }
    // An unchanged id is not sent again, which spares a redraw. Id 0 is sent regardless, because a
    // literal text also leaves 0 behind and the bar may not be blank.
    if (id != m_nIDTracking || id == 0) SendMessage(WM_SETMESSAGESTRING, id, 0);
}

void CFrameWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
    CWnd::OnShowWindow(bShow, nStatus);
    // The main window about to show (it paints next): its bars take the command states and the
    // status text the idle update would give them now, so that the first frame is not drawn with
    // the states the bars were made with and put right a moment later.
    CWinThread* thread = AfxGetThread();
    // A nonzero status means the window shows because of its owner or parent, not through a
    // ShowWindow call.
    if (!bShow || nStatus != 0 || !thread || thread->GetMainWnd() != this) return;
    // The frame goes first so that pending layout is done before its children update; the call for
    // descendants does not include the frame itself.
    SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    if (m_nIdleFlags & idleLayout) RecalcLayout(m_nIdleFlags & idleNotify);
    if (m_nIdleFlags & idleTitle) OnUpdateFrameTitle(TRUE);
    m_nIdleFlags = 0;
    // A prompt that nobody replaced goes back to the idle message.
    if (m_nIDTracking == 0 && m_nIDLastMessage == 0 && GetMessageBar()) SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    return 0;
}

// ---- title ---------------------------------------------------------------------------------------

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // Without this style the window text is left to whoever set it.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0) return;
    CDocument* pDoc = GetActiveDocument();
    (void)pDoc;
    if (bAddToTitle) UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName) {
    CString title = m_strTitle;
    // "Pellorin - NewFile1". The prefix style shares its bit with the sizing frame, so it
    // cannot be told apart and is not offered.
    if (lpszDocName && *lpszDocName) title = m_strTitle + " - " + lpszDocName;
    CString now;
    GetWindowText(now);
    // Setting the text only when it differs avoids repainting the caption on each idle update.
    if (now != title) SetWindowText(title);
}

// ---- control bars ------------------------------------------------------------------------------------

void CFrameWnd::AddControlBar(CControlBar* pBar) {
    // Adding a bar twice keeps one entry. The list only borrows the bars, and OnDestroy empties
    // it.
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar),
                            m_listControlBars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
    for (CControlBar* bar : m_listControlBars)
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == nID) return bar;
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (!pBar || !pBar->m_hWnd) return;
    // SW_SHOWNA shows the bar without activating it, so the focus stays in the view.
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    int vk = pCmdUI->m_nID == ID_INDICATOR_CAPS  ? VK_CAPITAL
             : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                                                 : VK_SCROLL;
    // The low bit of GetKeyState is the toggle state and the high bit tells whether the key is
    // held. Caps Lock on but released gives 1 and enables the pane; held but off leaves the low
    // bit 0.
    pCmdUI->Enable((GetKeyState(vk) & 1) != 0);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (!pBar) {
        // With no such bar here, a later target in the command route may still answer for the
        // entry.
        pCmdUI->ContinueRouting();
        return;
    }
    // The style bit is the bar's own setting; IsWindowVisible would also report a shown bar as
    // hidden while the frame itself is hidden.
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
    CControlBar* pBar = GetControlBar(nID);
    // FALSE lets the command go on to other targets when this frame has no bar with that id.
    if (!pBar) return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

// ---- the menu's command-update pass ------------------------------------------------------------

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu) {
    // Runs just before a pop-up menu shows, so its entries reflect the state at that moment. The
    // system menu keeps its own states.
    if (bSysMenu || !pMenu) return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0) continue; // a separator
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A pop-up entry is enabled by what its first entry's command says.
            CMenu* pSub = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (!pSub) continue;
            state.m_pSubMenu = pSub;
            state.m_nID = pSub->GetMenuItemID(0);
            // A pop-up that starts with a separator or another pop-up has no command to ask, so
            // its state is left alone.
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
            state.DoUpdate(this, FALSE);
        } else {
            // One record serves the whole loop, so a sub-menu left from an earlier pop-up entry
            // has to be cleared.
            state.m_pSubMenu = nullptr;
            // Commands nobody handles are greyed; the window list and system commands are not ours.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // A handler may have removed or added entries: stay on the entry just updated and reach
        // those added after it.
        UINT count = pMenu->GetMenuItemCount();
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - count);
            while (state.m_nIndex < count && pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        // The bound follows the menu: if a handler inserts three entries into a menu of ten, the
        // loop now runs to 13.
        state.m_nIndexMax = count;
    }
}
