// The framework's tooltips and fly-by prompts: one tooltip control for the thread, fed from the
// mouse messages the thread pre-translates. The window under the cursor, or the nearest parent
// that asked for tooltips (EnableToolTips, a control bar with CBRS_TOOLTIPS), names the tool
// there with OnToolHitTest; its tip shows after the control's delay. A control bar with
// CBRS_FLYBY also puts the tool's prompt in its frame's status bar while the cursor is over it.
#pragma once

#include "platform/win/types.h"

class CWnd;

// Looks at one message before it is dispatched; never swallows it.
void AfxFilterToolTipMessage(MSG* pMsg);
// Hides the tip that is up and forgets the tool under the cursor.
void AfxCancelToolTips();
// Forgets a window that stops answering for its tools (destroyed, or tooltips turned off).
void AfxToolTipWindowGone(CWnd* pWnd);
// The thread's tooltip control; null until the first tool was met.
HWND AfxGetToolTipWindow();

// The text of a tool: the string the hit test gave, else what the tool's window answers to
// TTN_NEEDTEXT, else the part after the line break of the string whose id is the tool's id.
// Returns the length copied into buffer (at most cchMax - 1 bytes and a terminating zero).
int AfxGetToolTipText(HWND hWndToolTip, const struct tagTOOLINFOA& ti, char* buffer, int cchMax);
