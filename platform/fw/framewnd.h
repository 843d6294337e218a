// Frame windows: a window with a menu, accelerators, control bars laid out along its edges and
// a client area (a view, or the MDI client); command routing from the active view outward;
// status-bar prompts and the idle-time update of its bars.
#pragma once

#include <vector>

#include "platform/fw/controlbar.h"
#include "platform/fw/crect.h"
#include "platform/fw/cstring.h"
#include "platform/fw/wnd.h"

class CControlBar;
class CDockBar;
class CDockState;
class CDocument;
class CView;
class CDocTemplate;
class CPreviewView;

// Frame styles.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00040000L
#define FWS_SNAPTOBARS 0x00020000L

// What a frame's creation passes on to the views it makes.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr,
                LPCSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
                CCreateContext* pContext = nullptr);
    // Menu, accelerators, icon and title (the first field of the string) from one resource id.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    // Lays out the control bars and the client area.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    // Places the windows that answer WM_SIZEPARENT; the pane with nIDLeftOver takes the rest.
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver);

    virtual CFrameWnd* GetActiveFrame();
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();

    // The status bar's message pane.
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    virtual CWnd* GetMessageBar();

    // Control bars.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    const std::vector<CControlBar*>& GetControlBars() const { return m_listControlBars; }

    // Docking (framewnd_dock.cpp). EnableDocking makes the dock bars of the sides asked for
    // (CBRS_ALIGN_ bits). DockControlBar with no side takes the first of top, bottom, left,
    // right that the bar's style and its docking sides allow; lpRect (screen) picks the row
    // and place. FloatControlBar puts the bar in a tool window whose corner is at point.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    void FloatControlBar(CControlBar* pBar, POINT point, DWORD dwStyle = CBRS_ALIGN_TOP);
    // The bars' layout: where each is docked or floats and whether it shows; kept in the
    // profile sections "<name>-Summary" and "<name>-Bar<n>". Loading applies what fits the bars
    // that exist and ignores the rest.
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    void LoadBarState(LPCSTR lpszProfileName);
    void SaveBarState(LPCSTR lpszProfileName) const;
    // The class of the tool windows floating bars live in (CMiniDockFrameWnd by default).
    CRuntimeClass* m_pFloatingFrameClass = nullptr;

    // Title.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCSTR lpszDocName);
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }

    // Print preview (preview_view.cpp): the preview view takes the client area in place of the
    // pane and its commands come first; every bar but the status bar is hidden meanwhile.
    virtual void OnSetPreviewMode(BOOL bPreview, CPreviewView* pPreview);
    BOOL IsInPreviewMode() const { return m_pPreviewView != nullptr; }
    CPreviewView* m_pPreviewView = nullptr;
    std::vector<HWND> m_aPreviewHidden; // the bars preview hid, shown again after it
    bool HiddenForPreview(const CControlBar* pBar) const;

    virtual void ActivateFrame(int nCmdShow = -1);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Makes the view the creation context names, as a child with the given id.
    CWnd* CreateView(CCreateContext* pContext, UINT nID);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL IsFrameWnd() const override { return TRUE; }
    void PostNcDestroy() override;

    HACCEL m_hAccelTable = nullptr;
    // The resource's own 16-pixel image as the caption's and the window lists' icon; the window
    // class only has the 32-pixel one, which halved loses its one-pixel lines.
    HICON m_hIconSmall = nullptr;
    HMENU m_hMenuDefault = nullptr;
    UINT m_nIDHelp = 0;
    UINT m_nIDTracking = 0;
    UINT m_nIDLastMessage = 0;
    BOOL m_bAutoMenuEnable = TRUE;
    CString m_strTitle;

    enum { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    UINT m_nIdleFlags = 0;

protected:
    // Loads the small image of the icon nIDResource and gives it to the window.
    void LoadSmallIcon(UINT nIDResource);

    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    BOOL OnBarCheck(UINT nID);

    CView* m_pViewActive = nullptr;
    std::vector<CControlBar*> m_listControlBars;
    BOOL m_bInRecalcLayout = FALSE;
};

// The n-th field of a string whose fields are separated by `sep` ("\n" for document strings).
BOOL AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep = '\n');
