// CDockContext: moving a control bar with the mouse. A press on the bar's gripper (or on its
// tool window's caption) starts a drag loop: an outline follows the cursor, shaped for the side
// under it (a row at the top or bottom, a column at the left or right) or for a floating bar;
// the release docks or floats the bar there, Esc (or losing the capture) leaves it where it was.
// It also remembers where a floating bar was docked, so that it can go back there.
#pragma once

#include "platform/fw/crect.h"
#include "platform/win/types.h"

class CControlBar;
class CDockBar;
class CFrameWnd;

class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);

    // Runs the drag loop from ptScreen, where the left button went down.
    virtual void StartDrag(POINT ptScreen);
    // A floating bar docks where it was last docked (its default side the first time); a docked
    // bar floats where it last floated.
    virtual void ToggleDocking();
    // The bar leaves its dock bar for a tool window: remember the place it had.
    void RememberDockedPlace();

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite;
    // Where the bar was last docked: the dock bar's id (0 for never), its row and offset.
    UINT m_uMRUDockID = 0;
    int m_nMRURow = 0;
    int m_nMRUOffset = 0;
    // Where its tool window last stood (screen), valid when m_bMRUFloatValid.
    CPoint m_ptMRUFloatPos;
    BOOL m_bMRUFloatValid = FALSE;

    // ---- the drag, exposed for tests of its geometry ----
    // The dock bar of the side whose drop area holds ptScreen, or null (the bar would float).
    CDockBar* DockBarUnder(POINT ptScreen) const;
    // The drop area of a side in screen coordinates: the dock bar's band, at least
    // kDockZone pixels deep into the frame.
    CRect DropArea(const CDockBar* pDockBar) const;
    static constexpr int kDockZone = 16;

protected:
    // The outline for the cursor at ptScreen: over a side, or floating.
    CRect OutlineAt(POINT ptScreen, CDockBar* pOver) const;
    void DrawOutline(const CRect& rect, BOOL bFloating);
    void EndDrag(BOOL bDrop, POINT ptScreen);

    // Sizes measured when the drag starts.
    CSize m_sizeHorz, m_sizeVert, m_sizeFloat;
    CPoint m_ptGrab;  // the cursor's place inside the outline it started from
    CPoint m_ptStart; // where the drag started
    CRect m_rectShown;
    BOOL m_bShownFloating = FALSE;
    BOOL m_bShown = FALSE;
    BOOL m_bMoved = FALSE;
};
