// How the drop-down panels' clients report a choice: one line appended at the end of the active
// document, outside its undo history.
#pragma once

#include "platform/win/types.h"

class CView;

// The view of the main window's active frame (the active document window, or the main window
// itself when none is open); null when there is none.
CView* FindActiveView();

// Appends lpszLine after the last of the view's nLength characters, without undo; the caret ends
// after it, scrolled into view.
void AppendLineToView(CView* pView, int nLength, LPCSTR lpszLine);
