// CWnd: the framework object of a window. It owns the window procedure of the windows it is
// attached to (created through the framework or subclassed), dispatches their messages through
// its message map, and wraps the window functions as members.
#pragma once

#include "platform/fw/cmdtarget.h"
#include "platform/win/window.h"

class CDC;
class CFont;
class CFrameWnd;
class CMenu;
class CPoint;
class CRect;
class CScrollBar;
class CString;
struct CCreateContext;
struct tagTOOLINFOA;

// CWnd::m_nFlags.
#define WF_TOOLTIPS 0x0001      // EnableToolTips was called
#define WF_TEMPHIDE 0x0002      // hidden for a while by the framework
#define WF_STAYDISABLED 0x0004  // stays disabled across modal loops
#define WF_MODALLOOP 0x0008     // runs a modal loop
#define WF_CONTINUEMODAL 0x0010 // its modal loop goes on
#define WF_TRACKINGTOOLTIPS 0x0400

// The framework's window procedure: every framework-registered window class uses it, and
// SubclassWindow installs it.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
WNDPROC AfxGetAfxWndProc();
// Runs one message through pWnd's WindowProc with the per-thread current message set.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)

public:
    HWND m_hWnd = nullptr;
    HWND m_hWndOwner = nullptr;   // set by SetOwner; GetOwner falls back to the parent
    UINT m_nFlags = 0;            // WF_ flags
    WNDPROC m_pfnSuper = nullptr; // the procedure that was replaced; DefWindowProc calls it

    CWnd() = default;
    ~CWnd() override;

    // ---- handle maps ----------------------------------------------------------------------------
    // The object attached to hWnd, else a temporary CWnd for it (deleted when the message loop is
    // idle, see AfxDeleteTempMaps). Null for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    // Only an object attached with Attach, SubclassWindow or creation; null otherwise.
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    HWND Detach();

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    BOOL operator==(const CWnd& wnd) const { return m_hWnd == wnd.m_hWnd; }
    BOOL operator!=(const CWnd& wnd) const { return m_hWnd != wnd.m_hWnd; }

    // ---- subclassing ----------------------------------------------------------------------------
    // Attaches to an existing window and puts the framework's window procedure in front of its
    // own. PreSubclassWindow runs after the attach and before the first message reaches the new
    // procedure.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Gives the window its old procedure back and detaches.
    HWND UnsubclassWindow();

    // ---- creation and destruction ---------------------------------------------------------------
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                          HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                          DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // ---- overridables ---------------------------------------------------------------------------
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A parent passes a control's notification (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR*,
    // scroll messages ...) to the control's object first; TRUE means the control took it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void PostNcDestroy();
    virtual BOOL IsFrameWnd() const;
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder);
    // The tool under point for the tooltip machinery: the hit's id, or -1 for none.
    virtual INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const;

    enum AdjustType { adjustBorder = 0, adjustOutside = 1 };

    // ---- messages -------------------------------------------------------------------------------
    // The message the framework is processing on this thread, with its time and cursor position.
    static const MSG* GetCurrentMessage();
    // The current message to the window's original procedure (or the default one).
    LRESULT Default();
    // From pMsg->hwnd up through its parents to hWndStop: the first PreTranslateMessage that
    // answers TRUE ends the walk.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Hands the current message to the permanent object of hWndChild as a child notification.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE, BOOL bOnlyPerm = FALSE) const;
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // ---- styles ---------------------------------------------------------------------------------
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Removes, then adds style bits; with nFlags non-zero also calls SetWindowPos with
    // SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags. FALSE when nothing changed.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    static BOOL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);

    // ---- relations ------------------------------------------------------------------------------
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    CWnd* GetTopWindow() const;
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    // The first descendant (depth first) with the id; with bOnlyPerm only framework objects.
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    BOOL IsChild(const CWnd* pWnd) const;
    static CWnd* GetDesktopWindow();
    static CWnd* WindowFromPoint(POINT point);
    CWnd* ChildWindowFromPoint(POINT point) const;

    // The nearest frame above this window. Instantiated where the frame class is complete (the
    // frame header is included wherever a frame's members are used).
    template <class TFrame = CFrameWnd> TFrame* GetParentFrame() const {
        for (CWnd* pWnd = GetParent(); pWnd; pWnd = pWnd->GetParent())
            if (auto* pFrame = dynamic_cast<TFrame*>(pWnd)) return pFrame;
        return nullptr;
    }
    // The outermost frame holding this window (or this window when it is that frame).
    template <class TFrame = CFrameWnd> TFrame* GetTopLevelFrame() const {
        TFrame* pFrame = dynamic_cast<TFrame*>(const_cast<CWnd*>(this));
        if (!pFrame) pFrame = GetParentFrame<TFrame>();
        while (pFrame) {
            TFrame* pUp = pFrame->template GetParentFrame<TFrame>();
            if (!pUp) break;
            pFrame = pUp;
        }
        return pFrame;
    }

    // ---- size and position ----------------------------------------------------------------------
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    void BringWindowToTop();
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    // Centres over the owner (a top-level window) or within the parent (a child), kept inside the
    // screen or the parent's client area.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;

    // ---- state ----------------------------------------------------------------------------------
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    static CWnd* GetFocus();
    CWnd* SetFocus();
    static CWnd* GetCapture();
    CWnd* SetCapture();
    static CWnd* GetActiveWindow();
    CWnd* SetActiveWindow();
    BOOL SetForegroundWindow();
    static CWnd* GetForegroundWindow();

    // ---- text -----------------------------------------------------------------------------------
    void SetWindowText(LPCSTR lpszString);
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    // ---- menus and icons ------------------------------------------------------------------------
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // ---- painting -------------------------------------------------------------------------------
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN hrgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
    void SetRedraw(BOOL bRedraw = TRUE);
    BOOL LockWindowUpdate();
    void UnlockWindowUpdate();

    // ---- tooltips -------------------------------------------------------------------------------
    // Marks the window as one whose tools (OnToolHitTest) get tooltips.
    BOOL EnableToolTips(BOOL bEnable = TRUE);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

    // ---- default message handlers ---------------------------------------------------------------
    // Each passes the current message on to Default unless noted; a derived class binds its own
    // with the matching ON_WM_ entry and usually calls the base handler or Default itself.
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    void OnCancelMode();
    void OnCaptureChanged(CWnd* pWnd);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChildActivate();
    void OnClose();
    int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct); // reflects
    void OnContextMenu(CWnd* pWnd, CPoint point);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);              // reflects
    void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct); // reflects
    void OnDestroy();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct); // reflects
    void OnEnable(BOOL bEnable);
    void OnEnterIdle(UINT nWhy, CWnd* pWho);
    void OnEnterMenuLoop(BOOL bIsTrackPopupMenu);
    void OnExitMenuLoop(BOOL bIsTrackPopupMenu);
    void OnEnterSizeMove();
    void OnExitSizeMove();
    BOOL OnEraseBkgnd(CDC* pDC);
    UINT OnGetDlgCode();
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar); // reflects
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar); // reflects
    void OnInitMenu(CMenu* pMenu);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    void OnSetFocus(CWnd* pOldWnd);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMButtonDblClk(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct); // reflects
    LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnMouseHover(UINT nFlags, CPoint point);
    void OnMouseLeave();
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnMove(int x, int y);
    void OnMoving(UINT nSide, LPRECT lpRect);
    void OnSizing(UINT nSide, LPRECT lpRect);
    BOOL OnNcActivate(BOOL bActive);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    // Passes the message on, restores the original procedure, detaches, then PostNcDestroy.
    void OnNcDestroy();
    LRESULT OnNcHitTest(CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonUp(UINT nHitTest, CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnNcRButtonDown(UINT nHitTest, CPoint point);
    void OnNcRButtonUp(UINT nHitTest, CPoint point);
    void OnNcPaint();
    void OnPaint();
    void OnParentNotify(UINT message, LPARAM lParam); // reflects creation and destruction
    HCURSOR OnQueryDragIcon();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnSize(UINT nType, int cx, int cy);
    void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    void OnSysColorChange();
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// The handle of a window object that may be null.
inline HWND AfxGetSafeHwnd(const CWnd* pWnd) {
    return pWnd ? pWnd->m_hWnd : nullptr;
}

// The parent of a child window, the owner of a top-level one.
HWND AfxGetParentOwner(HWND hWnd);

#include "platform/fw/wnd_msgmap.h"
