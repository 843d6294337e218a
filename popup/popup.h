// CPopup: a borderless panel that borrows a control (a tree, a list, any child window) and shows it
// next to an anchor rectangle, typically just below a toolbar button. Made on the heap for one
// showing through its runtime class; it deletes itself when it closes.
#pragma once

#include "platform/fw/crect.h"
#include "platform/fw/miniframe.h"
#include "platform/win/comctl.h"
#include "popup/popup_client.h"

// With WS_BORDER: a flat one-pixel border, open on the edge that touches the anchor.
#define PPS_ANCHORBORDER 0x00000001L

// Posted by the popup to itself when it closes: the window goes once the current message is done.
#define WM_DESTROYPOPUP (WM_USER + 0x100)

class CPopup : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CPopup)

public:
    CPopup() = default;
    ~CPopup() override;

    // Shows pControl next to rcCaller (screen coordinates). pCaller gets the focus back when the
    // panel closes; pCaller and pClient may be null. On FALSE this object no longer exists.
    BOOL Display(CWnd* pControl, CWnd* pCaller, const RECT& rcCaller, IPopupClient* pClient,
                 DWORD dwStyle);
    // Ends the showing: the client hears of it, the control lets go of any capture and goes back
    // hidden to its old parent, and the window is destroyed once the message being handled is
    // done.
    void Close(bool bAbort, bool bSetFocus);

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

    CWnd* m_pControl = nullptr; // borrowed
    CWnd* m_pCaller = nullptr;  // not owned
    CRect m_rcCaller;
    IPopupClient* m_pClient = nullptr; // not owned
    HWND m_hWndOldParent = nullptr;
    bool m_bClosing = false; // WM_DESTROYPOPUP is on its way

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnCancelMode();
    LRESULT OnDestroyPopup(WPARAM wParam, LPARAM lParam);
    void OnNcPaint();

private:
    // The client that decides about a message aimed at hWnd, or null.
    IPopupClient* ClientFor(HWND hWnd) const;
};
