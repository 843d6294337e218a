/*
 * Puts the framework's frame classes on top of the Windows MDI client, which owns the document
 * windows and decides which one is active. Most operations become messages to that client, and the
 * active child is asked for each time instead of being remembered, so the two sides cannot
 * disagree. Commands, accelerator keys, the menu bar and the main title start at the main frame
 * and take their content from the active child; activation changes travel back from the child to
 * the frame. The client must exist before a child can be made, because children are created by a
 * message to it.
 */
#include "platform/fw/mdiframe.h"

#include "platform/fw/afx_state.h"
#include "platform/fw/afxpriv.h"
#include "platform/fw/afxres.h"
#include "platform/fw/cmdui.h"
#include "platform/fw/cmenu.h"
#include "platform/fw/doctemplate.h"
#include "platform/fw/document.h"
#include "platform/fw/view.h"
#include "platform/fw/winapp.h"
#include "platform/fw/wnd_class.h"
#include "platform/win/accel.h"
#include "platform/win/mdi.h"
#include "platform/win/menu.h"
#include "platform/win/resources.h"

// The main frame gets run-time type information only; the child can also be built from its runtime
// class, without the caller naming the type.
IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

// ---- the MDI main frame -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_COMMAND_EX(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMDIFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

// A class name chosen by the caller is kept. Otherwise the MDI frame class is registered first,
// since creating a window by an unregistered class name fails.
BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) {
        AfxDeferRegisterClass(AFX_WNDMDIFRAME_REG);
        cs.lpszClass = _afxWndMDIFrame;
    }
    return TRUE;
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

// Recognises the pop-up by its command ids, not its text, so translated menus work too. The search
// runs from the right-hand end and looks one level deep; the first pop-up with a matching item
// wins.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    if (!hMenuBar || !::IsMenu(hMenuBar)) return nullptr;
    int count = ::GetMenuItemCount(hMenuBar);
    for (int i = count - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(hMenuBar, i);
        if (!popup) continue;
        int items = ::GetMenuItemCount(popup);
        for (int j = 0; j < items; ++j) {
            // An item that opens a submenu yields 0xFFFFFFFF here and a separator yields 0, so
            // neither falls within the range tested next.
            UINT id = ::GetMenuItemID(popup, j);
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_SPLIT) return popup;
        }
    }
    return nullptr;
}

// The default menu has to be loaded by now: without one the search gives null and the client
// starts with no menu for its window list.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
    return CreateClient(lpcs, CMenu::FromHandle(GetWindowMenuPopup(m_hMenuDefault)));
}

// Creates the client at zero size and leaves its placing to the frame's layout. The pop-up passed
// in is where the client lists the open document windows.
BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu) {
    CLIENTCREATESTRUCT ccs{};
    ccs.hWindowMenu = pWindowMenu ? static_cast<HANDLE>(pWindowMenu->GetSafeHmenu()) : nullptr;
    // The client numbers its children upward from this id, so the third one gets
    // AFX_IDM_FIRST_MDICHILD + 2. OnCommand relies on the same constant to recognise the list's
    // entries.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // MDIS_ALLCHILDSTYLES makes the client take a child's style bits as given.
    // CMDIChildWnd::Create needs that to have its window made hidden first.
    DWORD style = WS_VISIBLE | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
    m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDIClient", nullptr, style, 0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != nullptr;
}

// DefFrameProc replaces the ordinary default procedure because it also needs the client's handle
// to do the MDI part of the work. Messages that arrive before CreateClient has run pass a null
// client.
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// The normal routing gets the first chance; only a command nobody handled is considered for the
// window list.
BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CFrameWnd::OnCommand(wParam, lParam)) return TRUE;
    // The window list's entries belong to the MDI client.
    UINT nID = LOWORD(wParam);
    // A zero lParam means a menu or accelerator, not a control's notification. The test has no
    // upper bound, so every unhandled id from the first child's upward goes to the default
    // procedure and is reported as handled.
    if (!lParam && nID >= AFX_IDM_FIRST_MDICHILD) {
        DefWindowProc(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

void CMDIFrameWnd::OnSize(UINT nType, int cx, int cy) {
    // The layout places the MDI client; the default frame procedure would size it again.
    CFrameWnd::OnSize(nType, cx, cy);
}

void CMDIFrameWnd::OnDestroy() { CFrameWnd::OnDestroy(); }

// Falls back to the main frame itself, so callers get a frame even when no document window is
// open.
CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* pActive = MDIGetActive();
    return pActive ? static_cast<CFrameWnd*>(pActive) : this;
}

// FromHandlePermanent finds only objects already attached to a window, and the cast rejects other
// classes. Null can therefore also mean that the active window is not a CMDIChildWnd.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    if (pbMaximized) *pbMaximized = FALSE;
    if (!m_hWndMDIClient) return nullptr;
    BOOL maximized = FALSE;
    HWND hActive = reinterpret_cast<HWND>(
        ::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    if (pbMaximized) *pbMaximized = maximized;
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hActive));
}

// The message is sent, not posted, so the children's activation handlers have run by the time this
// returns.
void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pWndActivate)), 0);
}

void CMDIFrameWnd::MDIIconArrange() { ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pWnd)), 0);
}
// A zero wParam starts from the active child and lParam gives the direction: 0 for next, nonzero
// for previous. That is why MDIPrev sends the same message.
void CMDIFrameWnd::MDINext() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDIPrev() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pWnd)), 0);
}
void CMDIFrameWnd::MDITile(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0); }
void CMDIFrameWnd::MDICascade(int nType) {
    ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(nType), 0);
}

// The client swaps the menu bar and moves its window list to the new pop-up, but does not redraw
// the bar, hence DrawMenuBar afterwards. The result is the frame menu that was replaced.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
    HMENU old = reinterpret_cast<HMENU>(::SendMessageA(
        m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(pFrameMenu ? pFrameMenu->GetSafeHmenu() : nullptr),
        reinterpret_cast<LPARAM>(pWindowMenu ? pWindowMenu->GetSafeHmenu() : nullptr)));
    ::DrawMenuBar(m_hWnd);
    return CMenu::FromHandle(old);
}

// An active child decides for itself, with hMenuAlt taking precedence over its own menu.
void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    if (CMDIChildWnd* pActive = MDIGetActive()) {
        pActive->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt);
        return;
    }
    HMENU menu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    // Comparing with the current menu first spares a redraw when the right one is already up.
    if (menu && ::GetMenu(m_hWnd) != menu) MDISetMenu(CMenu::FromHandle(menu), nullptr);
}

// A pending idleMenu flag is served here; passing null leaves the choice to the active child or,
// without one, to the default menu.
LRESULT CMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    if (m_nIdleFlags & idleMenu) OnUpdateFrameMenu(nullptr);
    return CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active document window first: its view, its document, the child frame itself; while
    // print preview shows, the preview instead (CFrameWnd's routing).
    if (CMDIChildWnd* pActive = MDIGetActive();
        !m_pPreviewView && pActive && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Reached when the child did not claim the command or was passed over. A child returning TRUE
    // ends the walk, so it can override a frame handler for the same id.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    CMDIChildWnd* pActive = MDIGetActive();
    // Print preview hides the document windows: their keys (Ctrl+F4, Ctrl+F6) wait for its end.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && !m_pPreviewView) {
        // Ctrl+F6 and friends for the document windows, then the active window's own table.
        if (pActive && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg)) return TRUE;
        // The child's table is translated against the main frame's handle. The resulting command
        // arrives at this frame and gets back to the child through OnCmdMsg, just like a menu
        // choice.
        if (pActive && pActive->m_hAccelShared &&
            ::TranslateAcceleratorA(m_hWnd, pActive->m_hAccelShared, pMsg))
            return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) { CFrameWnd::RecalcLayout(bNotify); }

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if ((GetStyle() & FWS_ADDTOTITLE) == 0) return;
    CMDIChildWnd* pActive = MDIGetActive();
    if (bAddToTitle && pActive) {
        CString title;
        // Reads the child's actual caption, so the child must have brought it up to date before
        // calling here.
        pActive->GetWindowText(title);
        UpdateFrameTitleForDocument(title);
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

// Returning FALSE tells the command routing that the id was not handled, so it can go on looking.
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
    switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); return TRUE;
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
    default: return FALSE;
    }
}

// Also serves ID_WINDOW_NEW: all of these commands need a document window to act on.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

// Another window on the active document, made by the document's template like its first one;
// the document numbers its windows' titles. Without an active document there is nothing to do.
void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild ? pActiveChild->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDocument ? pDocument->GetDocTemplate() : nullptr;
    // One test covers a missing child, document or template, because a null at any step carries
    // down to pTemplate.
    if (!pTemplate) {
        ::MessageBeep(0);
        return;
    }
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
    if (!pFrame) return;
    // Comes last because the views must exist before they can get their first update.
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

// ---- the document windows -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_MDIACTIVATE()
ON_MESSAGE(WM_CHECKFILECHANGED, &CMDIChildWnd::OnCheckFileChanged)
ON_WM_MOUSEACTIVATE()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_NCACTIVATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;
CMDIChildWnd::~CMDIChildWnd() = default;

// Whatever style the caller asked for, a document window has to be a child of the MDI client.
BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

// Climbs two levels, since the direct parent is the client and not the frame. The result is null
// when the window has no such parents or the outer one is not a CMDIFrameWnd, so callers test it.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    HWND client = ::GetParent(m_hWnd);
    HWND frame = client ? ::GetParent(client) : nullptr;
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(frame));
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    if (!pParentWnd) pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    // No window exists yet to trigger the cleanup, so PostNcDestroy is called by hand. Every
    // failure then ends the same way, and the caller must not touch the object after FALSE.
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient) {
        PostNcDestroy();
        return FALSE;
    }
    // Filled in so that PreCreateWindow can adjust it. Only the class, title, instance, position,
    // size and style are carried over to the MDI structure below; changes to other fields go no
    // further.
    CREATESTRUCT cs{};
    cs.style = static_cast<LONG>(dwStyle | WS_CHILD);
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.x = rect.left;
    cs.y = rect.top;
    // True when the system is to choose the place. CW_USEDEFAULT is a marker, not a coordinate, so
    // no size may be computed from it. An ordinary rect of 10, 20, 310, 220 gives 300 by 200.
    bool chosen = rect.left == CW_USEDEFAULT;
    cs.cx = chosen ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = chosen ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pContext;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    MDICREATESTRUCT mcs{};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // The window is made hidden and unmaximized, then shown below according to the caller's
    // dwStyle. Changing these two bits in PreCreateWindow therefore has no effect.
    mcs.style = static_cast<DWORD>(cs.style) & ~(WS_MAXIMIZE | WS_VISIBLE);
    // In the child's WM_CREATE, lpCreateParams points to this MDI structure, so the context is
    // found one step further, in its lParam.
    mcs.lParam = reinterpret_cast<LPARAM>(pContext);
    // The framework's window procedure attaches this object at the new window's first message.
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Creations can nest, so the earlier pointer is saved and put back whether or not this one
    // succeeds.
    CWnd* pOldInit = pState->m_pWndInit;
    pState->m_pWndInit = this;
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageA(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    pState->m_pWndInit = pOldInit;
    if (!hWnd) return FALSE; // a failed creation has run PostNcDestroy
    // Without WS_VISIBLE the window stays hidden until someone shows it, for instance through
    // ActivateFrame.
    if (dwStyle & WS_VISIBLE) {
        ::BringWindowToTop(hWnd);
        ShowWindow((dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        pParentWnd->MDIActivate(this);
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    CString full;
    // The resource string holds several parts separated by newlines, and part 0 is the window
    // title: "Draw\nSheet" gives "Draw".
    if (full.LoadString(nIDResource)) AfxExtractSubString(m_strTitle, full, 0);
    // The document's menu and accelerators, shown while this window is the active one.
    if (pContext && pContext->m_pNewDocTemplate) {
        // Set before Create, because the new window can be activated during it and OnMDIActivate
        // reads the menu. These are the template's own handles, shared by its windows, and are not
        // freed here.
        m_hMenuShared = pContext->m_pNewDocTemplate->m_hMenuShared;
        m_hAccelShared = pContext->m_pNewDocTemplate->m_hAccelTable;
    }
    HICON hIcon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    // A separate copy, because Create assigns m_strTitle from the name it is given and must not
    // read from the string it is overwriting.
    CString title = m_strTitle;
    if (!Create(lpszClass, title, dwDefaultStyle, rectDefault, dynamic_cast<CMDIFrameWnd*>(pParentWnd), pContext))
        return FALSE;
    LoadSmallIcon(nIDResource);
    return TRUE;
}

// DefMDIChildProc does the child's share of the MDI work, such as maximizing and activation, which
// the plain default procedure knows nothing about.
LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

// The object may already be deleted when MDIDestroy returns, so no member is used after it.
BOOL CMDIChildWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    // Document windows go through the MDI client, which activates the next one.
    MDIDestroy();
    return TRUE;
}

// Like the three helpers after it, this asks the parent client to act on this window and does
// nothing when there is no parent.
void CMDIChildWnd::MDIDestroy() {
    if (HWND client = ::GetParent(m_hWnd))
        ::SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIActivate() {
    if (HWND client = ::GetParent(m_hWnd))
        ::SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize() {
    if (HWND client = ::GetParent(m_hWnd))
        ::SendMessageA(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore() {
    if (HWND client = ::GetParent(m_hWnd))
        ::SendMessageA(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    // For a visible window SW_SHOW keeps its present state, so a maximized one stays maximized.
    if (nCmdShow == -1) nCmdShow = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
    ShowWindow(nCmdShow);
    MDIActivate();
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
    // The main frame translates accelerators for the whole application; the child only walks on.
    return CWnd::PreTranslateMessage(pMsg);
}

// A child losing activation to another one does nothing, since the other puts up its own menu. A
// child activated without any menu leaves the bar as it is.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (!pFrame) return;
    if (!hMenuAlt) hMenuAlt = m_hMenuShared;
    if (bActivate && hMenuAlt) {
        pFrame->MDISetMenu(CMenu::FromHandle(hMenuAlt), CMenu::FromHandle(pFrame->GetWindowMenuPopup(hMenuAlt)));
    } else if (!bActivate && !pActivateWnd) {
        // The last document window went away: the frame's own menu comes back.
        pFrame->MDISetMenu(CMenu::FromHandle(pFrame->m_hMenuDefault), nullptr);
    }
}

// Both the window losing activation and the one gaining it receive this message. The default
// processing runs first, so the steps below see the finished change.
void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
    Default();
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (CView* pView = GetActiveView()) {
        if (bActivate)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->DelayUpdateFrameTitle();
    // The file is looked at once the activation is over: a question shown in the middle of it
    // would activate windows again.
    if (bActivate) PostMessage(WM_CHECKFILECHANGED);
}

LRESULT CMDIChildWnd::OnCheckFileChanged(WPARAM, LPARAM) {
    // Only while it is still the active one: another window may have been made active since.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // If the user goes from A to B before A's message is handled, A stops here and B's own message
    // does the check.
    if (pFrame && pFrame->MDIGetActive() != this) return 0;
    if (CDocument* pDoc = GetActiveDocument()) pDoc->CheckFileOnActivate();
    return 0;
}

// The default answer is needed first: when it says the click must not activate, the active
// document stays as it is.
int CMDIChildWnd::OnMouseActivate(CWnd*, UINT, UINT) {
    int result = static_cast<int>(Default());
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT) return result;
    MDIActivate();
    return result;
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximizing or restoring a document window changes the caption shown by the main frame.
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->DelayUpdateFrameTitle();
}

// Default passes on the current message with its original parameters, so the argument is not
// needed. This and OnNcActivate bypass the base class and reach DefMDIChildProc directly.
void CMDIChildWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }

BOOL CMDIChildWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }

void CMDIChildWnd::OnDestroy() {
    // Looked up before the base handler runs, while the path through the parents is still in
    // place.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    CFrameWnd::OnDestroy();
    if (pFrame) pFrame->DelayUpdateFrameTitle();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // A document window's caption is its document's title (documents add ":n" for more views).
    if (!m_strTitle.IsEmpty()) {
        CString now;
        GetWindowText(now);
        // Set only when different, which avoids repainting an unchanged caption.
        if (now != m_strTitle) SetWindowText(m_strTitle);
    }
    // Must follow the caption update, because the main frame builds its title from this window's
    // text.
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->OnUpdateFrameTitle(bAddToTitle);
}
