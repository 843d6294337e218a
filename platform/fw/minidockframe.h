// CMiniDockFrameWnd: the small tool window a floating bar lives in. It holds one floating dock
// bar, fits itself around the bar, drags it by the caption (so the bar can dock again), docks
// it back on a caption double-click and hides it when closed.
#pragma once

#include "platform/fw/dockbar.h"
#include "platform/fw/framewnd.h"

class CMiniDockFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)

public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    // A hidden tool window owned by pParent (the frame the bar belongs to).
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    // The window size that shows a client area of `client`.
    static CSize WindowSizeFor(CSize client);

    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The one bar it shows (the first of its dock bar), or null.
    CControlBar* GetFloatingBar() const;

    CDockBar m_wndDockBar{TRUE};

protected:
    DECLARE_MESSAGE_MAP()
    void OnClose();
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
};

// The tool window's window styles.
constexpr DWORD kMiniDockFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kMiniDockFrameExStyle = WS_EX_TOOLWINDOW;
