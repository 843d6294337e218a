// Accelerator tables: loading them from resources, creating, copying and destroying them.
// Translating key messages through a table is declared with the message loop.
#pragma once

#include "platform/win/types.h"

#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

#ifndef RC_INVOKED

HACCEL LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName);
HACCEL CreateAcceleratorTableA(LPACCEL paccel, int cAccel);
// With lpAccelDst NULL returns the number of entries; otherwise copies up to cAccelEntries and
// returns the number copied. The resource format's end marker is never part of fVirt.
int CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
// Turns a key message that matches an entry into WM_COMMAND (high word 1) sent to hWnd.
int TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);

inline HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName) {
    return LoadAcceleratorsA(hInstance, lpTableName);
}
inline HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel) {
    return CreateAcceleratorTableA(paccel, cAccel);
}
inline int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
    return TranslateAcceleratorA(hWnd, hAccTable, lpMsg);
}
inline int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries) {
    return CopyAcceleratorTableA(hAccelSrc, lpAccelDst, cAccelEntries);
}

#endif // RC_INVOKED
