// CMiniFrameWnd: a frame with a small caption (a tool window) for floating palettes and
// drop-down panels; a popup owned by its parent frame, whose caption it can keep active.
#pragma once

#include "platform/fw/framewnd.h"

// Mini-frame styles, in the low word of the window style.
#define MFS_SYNCACTIVE 0x00000100L   // the owner's caption stays active while this one is active
#define MFS_4THICKFRAME 0x00000200L  // sizing by the edges only, not the corners
#define MFS_THICKFRAME 0x00000400L   // a sizing border
#define MFS_MOVEFRAME 0x00000800L    // dragging the border moves the window instead of sizing it
#define MFS_BLOCKSYSMENU 0x00010000L // no system menu from the caption or the keyboard

class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)

public:
    CMiniFrameWnd() = default;

    // lpClassName null: the mini frame's own class. FALSE when no window was made; the object's
    // PostNcDestroy has then run once (a frame on the heap is gone): touch nothing after.
    BOOL Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd = nullptr, UINT nID = 0);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd = nullptr, UINT nID = 0);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnNcActivate(BOOL bActive);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    LRESULT OnNcHitTest(CPoint point);
    void OnSysCommand(UINT nID, LPARAM lParam);
};
