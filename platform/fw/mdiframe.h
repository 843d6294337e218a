// MDI frames: the main frame whose MDI client holds the document windows, and the document
// windows (MDI children) with their own menus; commands go to the active child first.
#pragma once

#include "platform/fw/framewnd.h"

// Declared ahead because the two classes name each other: the main frame hands out child pointers,
// and a child takes the main frame as its parent.
class CMDIChildWnd;

// The client window keeps the list of children, so this class has none to maintain. Derived frames
// can change how the client is made, which pop-up receives the window list and which menu is shown
// by overriding the virtual methods.
class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)

public:
    // Null until CreateClient succeeds. Until then MDIGetActive returns null and no child can be
    // created.
    HWND m_hWndMDIClient = nullptr;

    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // The Window pop-up of a menu bar (the one holding the window commands), or null.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

    void MDIActivate(CWnd* pWndActivate);
    // pbMaximized may be null; when given, it is written in every case, with FALSE if there is no
    // client.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIIconArrange();
    void MDIMaximize(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDIRestore(CWnd* pWnd);
    // A null argument leaves that menu unchanged. Use the returned object at once, as FromHandle
    // may give a temporary wrapper.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    void MDITile(int nType = MDITILE_HORIZONTAL);
    void MDICascade(int nType = 0);
    // Puts up the menu that fits the active document window (or the frame's own when none).
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);

    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Returns TRUE when the command was handled or passed to the client.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()
    BOOL OnMDIWindowCmd(UINT nID);
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    void OnWindowNew();
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
};

// Allocate with new: the object disposes of itself through PostNcDestroy, even when its creation
// fails.
class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)

public:
    HMENU m_hMenuShared = nullptr;  // the document's menu, shown while this window is active
    // Used by the main frame's PreTranslateMessage while this window is active; null skips that
    // step.
    HACCEL m_hAccelShared = nullptr;

    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // A null parent stands for the application's main window, which must then be an MDI frame with
    // its client in place.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    // pActivateWnd is the window gaining activation; null while bActive is FALSE means no document
    // window is left.
    virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);

    void ActivateFrame(int nCmdShow = -1) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL DestroyWindow() override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    // Runs from a message OnMDIActivate posts to its own window, so it may arrive after activation
    // has moved on.
    LRESULT OnCheckFileChanged(WPARAM, LPARAM);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnSize(UINT nType, int cx, int cy);
    void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    BOOL OnNcActivate(BOOL bActive);
    void OnDestroy();
};
