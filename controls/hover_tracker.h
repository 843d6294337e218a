// CHoverTracker: the record a flat control embeds to know whether the mouse is over it (or over
// one child it follows, like the combo box's edit field), to ask for a leave notification and
// to repaint itself when that changes. IsInControlBar: whether a control stands in a placed bar.
#pragma once

#include "platform/win/types.h"

class CWnd;

// What a change of hover state repaints.
inline constexpr WORD TRACK_INVALIDATE = 1;   // the client area, background not erased
inline constexpr WORD TRACK_FRAMECHANGED = 2; // the non-client frame, through WM_NCPAINT

// The window services the tracker calls. Tests may replace the table to count the calls;
// production code never touches it.
struct HoverTrackerCalls {
    BOOL (*trackMouseEvent)(LPTRACKMOUSEEVENT lpEventTrack);
    BOOL (*invalidateRect)(HWND hWnd, const RECT* lpRect, BOOL bErase);
    BOOL(*setWindowPos)
    (HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
};
// The platform's own functions.
const HoverTrackerCalls& HoverTrackerPlatformCalls();
// Installs a table (null restores the platform's); returns the one in force before.
const HoverTrackerCalls* SetHoverTrackerCalls(const HoverTrackerCalls* calls);

class CHoverTracker {
public:
    CHoverTracker() = default;

    // Once per attachment of the control to its window, before the first mouse message.
    void Init(HWND hControl, WORD wFlags);
    BOOL IsHover() const { return m_bHover ? TRUE : FALSE; }
    // For every WM_MOUSEMOVE of the control (hWnd null) or of its followed child (that child's
    // handle). TRUE only when hover went from off to on.
    BOOL OnMouseMove(HWND hWnd);
    // For every WM_MOUSELEAVE, the handle as above. TRUE when it concerned the tracked window
    // and hover was set off; FALSE when it was ignored.
    BOOL OnMouseLeave(HWND hWnd);

    HWND m_hControl = nullptr; // the control owning the tracker
    HWND m_hTracked = nullptr; // the window a leave notification is requested for; never cleared
    WORD m_wFlags = 0;         // TRACK_ flags
    bool m_bHover = false;

private:
    void RequestRepaint() const;
};

// TRUE when the control's parent is a control bar that has been placed in a dock bar (docked
// or floating). Asked afresh on every call.
BOOL IsInControlBar(CWnd* pWnd);
