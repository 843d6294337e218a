// The framework's private window messages and the layout record its bars and frames share.
#pragma once

#include "platform/win/types.h"

#define WM_SIZEPARENT 0x0361       // lParam: AFX_SIZEPARENTPARAMS*; a bar takes its part of the frame
#define WM_SETMESSAGESTRING 0x0362 // wParam: string id, or lParam: text; the status bar's prompt
#define WM_IDLEUPDATECMDUI 0x0363  // wParam: disable items nobody handles; the idle update pass
#define WM_INITIALUPDATE 0x0364
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_SIZECHILD 0x0369
#define WM_KICKIDLE 0x036A
#define WM_QUERYCENTERWND 0x036B
#define WM_DISABLEMODAL 0x036C
#define WM_FLOATSTATUS 0x036D
#define WM_ACTIVATETOPLEVEL 0x036E
#define WM_POPMESSAGESTRING 0x0375
#define WM_CHECKFILECHANGED 0x0376 // posted to a document frame made active: look at its file

struct AFX_SIZEPARENTPARAMS {
    HANDLE hDWP;    // unused here: bars are moved at once
    RECT rect;      // what is left of the frame's client area; each bar takes from it
    SIZE sizeTotal; // the space the bars take in all
    BOOL bStretch;  // bars stretch across the frame
};
